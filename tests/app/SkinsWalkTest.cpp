// The cosmetic shops as a player walks them, played by input scripts on the
// headless game and read back from scene dumps: the home page's Skins button,
// coins from the gift video, a fortress skin bought at its price and put in
// use, a quill skin unlocked by a watched video, a wear bought with the last
// coins and worn by the hero on the home page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Game.h"
#include "Options.h"
#include "platform/core/Scene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Read(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  if (!in) return {};
  return json::parse(in, nullptr, false);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The visible labels' texts whose path ends with `tail` ("" for all), an outlined label once.
std::vector<std::string> Labels(const json& dump, const std::string& tail = "") {
  std::vector<std::string> out;
  for (const auto& l : dump.value("labels", json::array())) {
    const std::string path = l.value("path", "");
    if (path.find("/Outline") == std::string::npos && EndsWith(path, tail)) out.push_back(l.value("text", ""));
  }
  return out;
}
bool Shows(const json& dump, const std::string& text, const std::string& tail = "") {
  for (const std::string& t : Labels(dump, tail))
    if (t == text) return true;
  return false;
}

// The active element whose path ends with `tail`.
const json* Node(const json& node, const std::string& path, const std::string& tail) {
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  if (!node.value("active", true)) return nullptr;
  if (EndsWith(here, tail)) return &node;
  const auto children = node.find("children");
  if (children == node.end()) return nullptr;
  for (const auto& c : *children)
    if (const json* n = Node(c, here, tail)) return n;
  return nullptr;
}
const json* Node(const json& dump, const std::string& tail) {
  const auto objects = dump.find("objects");  // into the dump itself: the answer points there
  if (objects == dump.end()) return nullptr;
  for (const auto& o : *objects)
    if (const json* n = Node(o, "", tail)) return n;
  return nullptr;
}
// "tap X Y" at the centre of the element whose path ends with `tail`.
std::string Tap(const json& dump, const std::string& tail) {
  const json* n = Node(dump, tail);
  EXPECT_TRUE(n && n->contains("rect")) << "nothing on screen ends with " << tail;
  if (!n || !n->contains("rect")) return "wait 0\n";
  const auto& r = (*n)["rect"];
  std::ostringstream out;
  out << "tap " << r[0].get<float>() + r[2].get<float>() / 2 << " " << r[1].get<float>() + r[3].get<float>() / 2
      << "\n";
  return out.str();
}
// Whether the object whose path ends with `tail` is there and itself active.
bool Active(const json& node, const std::string& path, const std::string& tail) {
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  if (EndsWith(here, tail)) return node.value("active", false);
  for (const auto& c : node.value("children", json::array()))
    if (Active(c, here, tail)) return true;
  return false;
}
bool Active(const json& dump, const std::string& tail) {
  for (const auto& o : dump.value("objects", json::array()))
    if (Active(o, "", tail)) return true;
  return false;
}

class SkinsWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fd-skins-walk-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { if (!HasFailure()) fs::remove_all(dir); }

  // Plays `script` (then quits) on a fresh game; dumps go to the test's folder.
  void Play(const std::string& script) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script << "quit\n";
    app::ParseResult parsed =
        app::ParseOptions({"--headless", "--lang", "en", "--seed", "1", "--script", file.string()});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(app::RunGame(parsed.options), 0);
    platform::SceneManager::ClearRegistry();
  }
  std::string Dump(const std::string& name) const { return "dump " + (dir / (name + ".json")).string() + "\n"; }
  json Get(const std::string& name) const { return Read(dir / (name + ".json")); }

  fs::path dir;
};

TEST_F(SkinsWalkTest, CoinsFromAVideoBuyAFortressSkinAVideoUnlocksAQuillAndTheHeroWearsTheLastCoins) {
  // The home page: the button to the shops, the hero in no wear.
  Play("at 3 " + Dump("home"));
  const json home = Get("home");
  ASSERT_NE(Node(home, "MainPanel/Content/Skins"), nullptr);
  EXPECT_TRUE(Shows(home, "Skins"));
  EXPECT_TRUE(Active(home, "MainPanel/Content/Hero"));
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Active(home, "Hero/Wear" + std::to_string(k))) << "a fresh player wears nothing";

  std::string walk = "at 3 " + Tap(home, "MainPanel/Content/Skins") + "wait 1.5\n";
  Play(walk + Dump("fortress"));
  const json fortress = Get("fortress");
  EXPECT_TRUE(Shows(fortress, "Fortress skins"));
  EXPECT_TRUE(Shows(fortress, "In use", "Card0/Used/Caption/Text")) << "the stone wall at first";
  EXPECT_TRUE(Shows(fortress, "X300", "Card1/Price/Text/Text"));
  EXPECT_TRUE(Shows(fortress, "0", "SkinShopPanel/Content/Form/Coins/Count/Text"));
  const std::string pill = Tap(fortress, "SkinShopPanel/Content/Form/Coins");
  const std::string buy1 = Tap(fortress, "SkinShopPanel/Content/Form/Card1/Buy");

  // Short of coins, Buy opens the coin gift; its video gives 500.
  Play(walk + buy1 + "wait 1\n" + Dump("short"));
  const json shortOf = Get("short");
  ASSERT_NE(Node(shortOf, "GetCoinsPanel/Content/Form/Free"), nullptr) << "buying short of coins opens the coin gift";
  walk += pill + "wait 1\n" + Tap(shortOf, "GetCoinsPanel/Content/Form/Free") + "wait 0.3\nhost callMsg true\nwait 1\n";
  // Buy, then the use button that takes its place.
  walk += buy1 + "wait 0.5\n" + Dump("bought") + buy1 + "wait 0.5\n" + Dump("used") +
          Tap(fortress, "SkinShopPanel/Content/Form/TabQuill") + "wait 1.5\n" + Dump("quill");
  Play(walk);
  const json bought = Get("bought");
  EXPECT_TRUE(Shows(bought, "200", "SkinShopPanel/Content/Form/Coins/Count/Text")) << "500 less the 300";
  EXPECT_TRUE(Shows(bought, "Use", "Card1/Use/Caption/Text"));
  EXPECT_FALSE(Active(bought, "Card1/Price"));
  const json used = Get("used");
  EXPECT_TRUE(Shows(used, "In use", "Card1/Used/Caption/Text"));
  EXPECT_TRUE(Shows(used, "Use", "Card0/Use/Caption/Text")) << "the stone wall is still owned";
  const json quill = Get("quill");
  EXPECT_TRUE(Shows(quill, "Crossbow skins"));
  EXPECT_EQ(Node(quill, "Canvas/SkinShopPanel/Content"), nullptr) << "one shop at a time";
  EXPECT_TRUE(Shows(quill, "Unlock", "Card2/Unlock/Caption/Text"));

  // A quill for a watched video: first the confirmation, then the video.
  walk += Tap(quill, "UnlockSkinShopPanel/Content/Form/Card2/Unlock") + "wait 0.5\n" + Dump("confirm");
  Play(walk);
  const json confirm = Get("confirm");
  EXPECT_TRUE(Shows(confirm, "Unlock the skin"));
  walk += Tap(confirm, "UnlockForm/Box/Watch") + "wait 0.3\nhost callMsg true\nwait 0.5\n" + Dump("unlocked") +
          Tap(quill, "UnlockSkinShopPanel/Content/Form/Card2/Unlock") + "wait 0.5\n" + Dump("quillUsed") +
          Tap(quill, "UnlockSkinShopPanel/Content/Form/TabRole") + "wait 1.5\n" + Dump("role");
  Play(walk);
  const json unlocked = Get("unlocked");
  EXPECT_FALSE(Active(unlocked, "UnlockSkinShopPanel/Content/Form/UnlockForm")) << "the confirmation closes";
  EXPECT_TRUE(Shows(unlocked, "Use", "Card2/Unlocked/Caption/Text"));
  EXPECT_TRUE(Shows(Get("quillUsed"), "In use", "Card2/Unlocked/InUse/Caption/Text"));
  const json role = Get("role");
  EXPECT_TRUE(Shows(role, "Soldiers & wear"));
  EXPECT_TRUE(Shows(role, "200", "ShopPanel/Content/Form/Coins/Count/Text"));

  // The last 200 coins buy the feather cap; the hero wears it once the shop closes.
  walk += Tap(role, "ShopPanel/Content/Form/WearBtn") + "wait 0.5\n" + Dump("wear");
  Play(walk);
  const json wear = Get("wear");
  EXPECT_TRUE(Shows(wear, "200", "WearForm/Card3/Price/Text/Text")) << "a wear's price has no X";
  const std::string buy3 = Tap(wear, "ShopPanel/Content/Form/WearForm/Card3/Buy");
  walk += buy3 + "wait 0.5\n" + buy3 + "wait 0.5\n" + Dump("worn") + Tap(role, "ShopPanel/Content/Form/Close") +
          "wait 1.5\n" + Dump("back");
  Play(walk);
  const json worn = Get("worn");
  EXPECT_TRUE(Shows(worn, "0", "ShopPanel/Content/Form/Coins/Count/Text"));
  EXPECT_TRUE(Shows(worn, "In use", "WearForm/Card3/Used/Caption/Text"));
  const json back = Get("back");
  EXPECT_EQ(Node(back, "Canvas/ShopPanel/Content"), nullptr);
  EXPECT_TRUE(Shows(back, "0", "MainPanel/Content/Coins/Count/Text"));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Active(back, "Hero/Wear" + std::to_string(k)), k == 3) << "wear " << k;
}

}  // namespace
