// The prize wheel and the nine-grid walked as a player walks them, by input
// scripts on the headless game read back from scene dumps: the home page's
// wheel button, a coin spin with no coins, one video's five spins with the
// close button dead between them, and the prizes on the home page after;
// then the grid's two free draws, its video draw and the home page again.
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
// The text of the visible label whose path ends with `tail`, or "".
std::string LabelAt(const json& dump, const std::string& tail) {
  for (const auto& l : dump.value("labels", json::array()))
    if (EndsWith(l.value("path", ""), tail)) return l.value("text", "");
  return "";
}
bool Shows(const json& dump, const std::string& text) {
  for (const auto& l : dump.value("labels", json::array()))
    if (l.value("text", "") == text) return true;
  return false;
}
// The active element whose path ends with `tail` (its parents active too).
const json* Node(const json& node, const std::string& path, const std::string& tail) {
  if (!node.value("active", true)) return nullptr;
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  if (EndsWith(here, tail)) return &node;
  if (const auto c = node.find("children"); c != node.end())
    for (const json& child : *c)
      if (const json* n = Node(child, here, tail)) return n;
  return nullptr;
}
const json* Find(const json& dump, const std::string& tail) {
  // By reference: the pointer handed back points into the dump itself.
  if (const auto objects = dump.find("objects"); objects != dump.end())
    for (const json& o : *objects)
      if (const json* n = Node(o, "", tail)) return n;
  return nullptr;
}
// "tap X Y" at the centre of the element whose path ends with `tail`.
std::string Tap(const json& dump, const std::string& tail) {
  const json* n = Find(dump, tail);
  EXPECT_NE(n, nullptr) << tail;
  if (!n || !n->contains("rect")) return "# " + tail + " not found\n";
  const auto& r = (*n)["rect"];
  std::ostringstream out;
  out << "tap " << r[0].get<float>() + r[2].get<float>() / 2 << " " << r[1].get<float>() + r[3].get<float>() / 2
      << "\n";
  return out.str();
}

class DrawWalkTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fd-draw-walk-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Out(const char* name) const { return (dir / name).string(); }
  int Run(const std::string& script) {
    std::ofstream(dir / "script.txt") << script << "quit\n";
    app::ParseResult parsed =
        app::ParseOptions({"--headless", "--lang", "en", "--seed", "1", "--script", (dir / "script.txt").string()});
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    const int rc = app::RunGame(parsed.options);
    platform::SceneManager::ClearRegistry();
    return rc;
  }
  fs::path dir;
};

TEST_F(DrawWalkTest, FiveVideoSpinsWithTheWheelHeldOpenThenThePrizesAtHome) {
  ASSERT_EQ(Run("at 3 dump " + Out("home.json") + "\n"), 0);
  const json home = Read(dir / "home.json");
  ASSERT_NE(Find(home, "MainPanel/Content/Wheel"), nullptr) << "the wheel button shows";
  const std::string wheelTap = Tap(home, "MainPanel/Content/Wheel");

  // A look at the wheel, the coin dialog it sends a player with no coins to,
  // and the first prize, to aim at their buttons.
  ASSERT_EQ(Run("at 3 " + wheelTap + "wait 1\ndump " + Out("wheel.json") + "\n"), 0);
  const json wheel = Read(dir / "wheel.json");
  EXPECT_TRUE(Shows(wheel, "Prize wheel"));
  EXPECT_EQ(LabelAt(wheel, "CoinSpin/Price/Text"), "X500");
  const std::string coinTap = Tap(wheel, "TurnPanel/Content/Form/CoinSpin");
  const std::string videoTap = Tap(wheel, "TurnPanel/Content/Form/VideoSpin");
  const std::string closeTap = Tap(wheel, "TurnPanel/Content/Form/Close");
  ASSERT_EQ(Run("at 3 " + wheelTap + "wait 1\n" + coinTap + "wait 1\ndump " + Out("nocoins.json") + "\n"), 0);
  ASSERT_EQ(Run("at 3 " + wheelTap + "wait 1\n" + videoTap + "wait 0.2\nhost callMsg ok\nwait 5\ndump " +
                Out("tips.json") + "\n"),
            0);
  const json noCoins = Read(dir / "nocoins.json");
  EXPECT_NE(Find(noCoins, "GetCoinsPanel"), nullptr) << "no coins: the coin gift instead of a spin";
  const std::string getTap = Tap(Read(dir / "tips.json"), "TipsPanel/Content/Form/Get");
  const std::string noTap = Tap(noCoins, "GetCoinsPanel/Content/Form/No");

  std::string walk = "at 3 " + wheelTap + "wait 1\n" + coinTap + "wait 1\n" + noTap + "wait 1\n" + videoTap +
                     "wait 0.2\nhost callMsg ok\nwait 4.4\n";
  for (int i = 1; i <= 5; ++i) {
    walk += "dump " + Out(("prize" + std::to_string(i) + ".json").c_str()) + "\nwait 0.6\n" + getTap + "wait 0.3\n" +
            closeTap + "wait 0.8\ndump " + Out(("after" + std::to_string(i) + ".json").c_str()) + "\nwait 3.3\n";
  }
  walk += "wait 1\ndump " + Out("home2.json") + "\n";
  ASSERT_EQ(Run(walk), 0);

  int coins = 0, brawns = 10;
  for (int i = 1; i <= 5; ++i) {
    const json prize = Read(dir / ("prize" + std::to_string(i) + ".json"));
    ASSERT_TRUE(Shows(prize, "You got")) << "spin " << i << " ends with its prize";
    const std::string count = LabelAt(prize, "TipsPanel/Content/Form/Count/Text");
    ASSERT_FALSE(count.empty());
    const int amount = std::stoi(count);
    (amount >= 100 ? coins : brawns) += amount;
    const json after = Read(dir / ("after" + std::to_string(i) + ".json"));
    if (i < 5)
      EXPECT_NE(Find(after, "TurnPanel/Content/Form/Wheel"), nullptr) << "the close button is dead after spin " << i;
    else
      EXPECT_EQ(Find(after, "TurnPanel/Content/Form/Wheel"), nullptr) << "after the last prize it closes the wheel";
  }
  const json back = Read(dir / "home2.json");
  EXPECT_EQ(LabelAt(back, "Coins/Count/Text"), std::to_string(coins));
  EXPECT_EQ(LabelAt(back, "Brawns/Count/Text"), std::to_string(brawns) + "/10");
}

TEST_F(DrawWalkTest, TwoFreeGridDrawsThenAVideoDrawAndTheBoxesStayOpen) {
  ASSERT_EQ(Run("at 3 dump " + Out("home.json") + "\n"), 0);
  const json home = Read(dir / "home.json");
  const std::string gridTap = Tap(home, "MainPanel/Content/Grid");
  ASSERT_EQ(Run("at 3 " + gridTap + "wait 1\ndump " + Out("grid.json") + "\n"), 0);
  const json grid = Read(dir / "grid.json");
  EXPECT_TRUE(Shows(grid, "Lucky grid"));
  EXPECT_TRUE(Shows(grid, "Free draw"));
  const std::string freeTap = Tap(grid, "GirdPanel/Content/Form/Free");
  const std::string closeTap = Tap(grid, "GirdPanel/Content/Form/Close");
  ASSERT_EQ(Run("at 3 " + gridTap + "wait 1\n" + freeTap + "wait 1\ndump " + Out("tips.json") + "\n"), 0);
  const std::string getTap = Tap(Read(dir / "tips.json"), "TipsPanel/Content/Form/Get");

  ASSERT_EQ(Run("at 3 " + gridTap + "wait 1\n" + freeTap + "wait 1\ndump " + Out("p1.json") + "\n" + getTap +
                "wait 1\n" + freeTap + "wait 1\ndump " + Out("p2.json") + "\n" + getTap + "wait 1\ndump " +
                Out("video.json") + "\n" + Tap(grid, "GirdPanel/Content/Form/Free") +  // the video button's place
                "wait 0.2\nhost callMsg ok\nwait 1\ndump " + Out("p3.json") + "\n" + getTap + "wait 1\n" + closeTap +
                "wait 1\ndump " + Out("home2.json") + "\n" + gridTap + "wait 1\ndump " + Out("again.json") + "\n"),
            0);
  int coins = 0, brawns = 10, opened = 0;
  for (const char* name : {"p1.json", "p2.json", "p3.json"}) {
    const json p = Read(dir / name);
    ASSERT_TRUE(Shows(p, "You got")) << name;
    const int amount = std::stoi(LabelAt(p, "TipsPanel/Content/Form/Count/Text"));
    (amount >= 100 ? coins : brawns) += amount;
  }
  const json video = Read(dir / "video.json");
  EXPECT_EQ(Find(video, "GirdPanel/Content/Form/Free"), nullptr) << "two free draws an opening";
  EXPECT_NE(Find(video, "GirdPanel/Content/Form/Video"), nullptr);
  const json back = Read(dir / "home2.json");
  EXPECT_EQ(LabelAt(back, "Coins/Count/Text"), std::to_string(coins));
  EXPECT_EQ(LabelAt(back, "Brawns/Count/Text"), std::to_string(brawns) + "/10");
  // Opened again in the same run: three covers gone, and only the video draw.
  const json again = Read(dir / "again.json");
  for (int id = 0; id < 9; ++id)
    opened += Find(again, "GirdPanel/Content/Form/Box" + std::to_string(id) + "/Cover") ? 0 : 1;
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(Find(again, "GirdPanel/Content/Form/Free"), nullptr);
  EXPECT_NE(Find(again, "GirdPanel/Content/Form/Video"), nullptr);
}

}  // namespace
