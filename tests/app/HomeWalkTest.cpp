// The road a player walks every day, played by an input script on the headless
// game and read back from its scene dumps: launch, the home page, Play (a
// brawn), the map, level 1 fought to its end by the crossbow alone, victory,
// Home, and the home page with the coins the battle earned.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Game.h"
#include "Options.h"
#include "common/SceneNames.h"
#include "platform/core/Scene.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  if (!in) return {};
  return nlohmann::json::parse(in, nullptr, false);
}

// The visible labels' texts, an outlined label once.
std::vector<std::string> Labels(const nlohmann::json& dump) {
  std::vector<std::string> out;
  for (const auto& l : dump.value("labels", nlohmann::json::array()))
    if (l.value("path", "").find("/Outline") == std::string::npos) out.push_back(l.value("text", ""));
  return out;
}
bool Shows(const nlohmann::json& dump, const std::string& text) {
  for (const std::string& t : Labels(dump))
    if (t == text) return true;
  return false;
}
// The text of the visible label whose path ends with `tail`.
std::string LabelAt(const nlohmann::json& dump, const std::string& tail) {
  for (const auto& l : dump.value("labels", nlohmann::json::array())) {
    const std::string path = l.value("path", "");
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
      return l.value("text", "");
  }
  return "";
}
// The centre of the active element whose path ends with `tail`, in script coordinates.
bool CentreOf(const nlohmann::json& node, const std::string& path, const std::string& tail, float& x, float& y) {
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  if (!node.value("active", true)) return false;
  if (here.size() >= tail.size() && here.compare(here.size() - tail.size(), tail.size(), tail) == 0 &&
      node.contains("rect")) {
    const auto& r = node["rect"];
    x = r[0].get<float>() + r[2].get<float>() / 2;
    y = r[1].get<float>() + r[3].get<float>() / 2;
    return true;
  }
  for (const auto& c : node.value("children", nlohmann::json::array()))
    if (CentreOf(c, here, tail, x, y)) return true;
  return false;
}
bool Find(const nlohmann::json& dump, const std::string& tail, float& x, float& y) {
  for (const auto& o : dump.value("objects", nlohmann::json::array()))
    if (CentreOf(o, "", tail, x, y)) return true;
  return false;
}

int RunScript(const fs::path& file) {
  app::ParseResult parsed =
      app::ParseOptions({"--headless", "--lang", "en", "--seed", "1", "--script", file.string()});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  const int rc = app::RunGame(parsed.options);
  platform::SceneManager::ClearRegistry();
  return rc;
}

TEST(HomeWalkTest, HomePlayMapLevelOneVictoryAndHomeWithTheCoinsEarned) {
  const fs::path dir = fs::temp_directory_path() / ("fd-home-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();

  // First a look at the home page and the map, to aim at what they show.
  std::ofstream(dir / "look.txt") << "at 3 dump " << d << "/home.json\n"
                                  << "quit\n";
  ASSERT_EQ(RunScript(dir / "look.txt"), 0);
  const nlohmann::json home = Read(dir / "home.json");
  EXPECT_EQ(home.value("scene", ""), game::Scenes::Menu);
  EXPECT_EQ(LabelAt(home, "Brawns/Count/Text"), "10/10");
  EXPECT_EQ(LabelAt(home, "Coins/Count/Text"), "0");
  float playX = 0, playY = 0;
  ASSERT_TRUE(Find(home, "MainPanel/Content/Form/Play", playX, playY));

  std::ofstream(dir / "map.txt") << "at 3 tap " << playX << " " << playY << "\n"
                                 << "# a second tap while the page goes charges nothing more\n"
                                 << "tap " << playX << " " << playY << "\n"
                                 << "wait 0.3\n"
                                 << "dump " << d << "/loading.json\n"
                                 << "wait 1.7\n"
                                 << "dump " << d << "/map.json\n"
                                 << "quit\n";
  ASSERT_EQ(RunScript(dir / "map.txt"), 0);
  const nlohmann::json loading = Read(dir / "loading.json");
  EXPECT_TRUE(Shows(loading, "Loading..."));
  const nlohmann::json map = Read(dir / "map.json");
  EXPECT_EQ(map.value("timeScale", -1.0), 0.0) << "the map stops the game's time";
  EXPECT_EQ(LabelAt(map, "World/Text/Text"), "1/3");
  float levelX = 0, levelY = 0;
  ASSERT_TRUE(Find(map, "Pages/Level1", levelX, levelY));

  // The whole road in one run: the battle is fought by the crossbow on its own.
  std::ofstream(dir / "walk.txt") << "at 3 tap " << playX << " " << playY << "\n"
                                  << "tap " << playX << " " << playY << "\n"
                                  << "wait 2\n"
                                  << "tap " << levelX << " " << levelY << "\n"
                                  << "wait 1\n"
                                  << "dump " << d << "/battle.json\n"
                                  << "at 130 dump " << d << "/victory.json\n"
                                  << "quit\n";
  ASSERT_EQ(RunScript(dir / "walk.txt"), 0);
  const nlohmann::json battle = Read(dir / "battle.json");
  EXPECT_EQ(battle.value("scene", ""), game::Scenes::Playing);
  EXPECT_EQ(battle.value("timeScale", -1.0), 1.0);
  const nlohmann::json victory = Read(dir / "victory.json");
  ASSERT_TRUE(Shows(victory, "VICTORY"));
  std::string earned;
  for (const std::string& t : Labels(victory))
    if (!t.empty() && t[0] == '+') earned = t.substr(1);
  ASSERT_FALSE(earned.empty()) << "the victory screen shows the coins earned";
  float homeX = 0, homeY = 0;
  ASSERT_TRUE(Find(victory, "Victory/Window/Menu/Home", homeX, homeY));

  std::ofstream(dir / "back.txt") << "at 3 tap " << playX << " " << playY << "\n"
                                  << "wait 2\n"
                                  << "tap " << levelX << " " << levelY << "\n"
                                  << "at 130 tap " << homeX << " " << homeY << "\n"
                                  << "wait 3\n"
                                  << "dump " << d << "/back.json\n"
                                  << "quit\n";
  ASSERT_EQ(RunScript(dir / "back.txt"), 0);
  const nlohmann::json back = Read(dir / "back.json");
  EXPECT_EQ(back.value("scene", ""), game::Scenes::Menu);
  EXPECT_EQ(LabelAt(back, "Coins/Count/Text"), earned) << "the home page shows the coins the battle earned";
  EXPECT_EQ(LabelAt(back, "Brawns/Count/Text"), "9/10") << "one brawn for one battle";
  EXPECT_FALSE(LabelAt(back, "Brawns/Clock/Text").empty()) << "the refill clock runs under the cap";
  fs::remove_all(dir);
}

}  // namespace
