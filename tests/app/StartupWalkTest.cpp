// The game from launch to a home scene, played as a person would: an input
// script on the headless game, read back from its scene dumps, up to the home
// page and its coin-gift dialog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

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

// How many visible labels show exactly `text` (an outlined label counts once).
int Shown(const nlohmann::json& dump, const std::string& text) {
  int n = 0;
  for (const auto& l : dump.value("labels", nlohmann::json::array()))
    if (l.value("text", "") == text && l.value("path", "").find("/Outline") == std::string::npos) ++n;
  return n;
}
bool ShowsText(const nlohmann::json& dump, const std::string& part) {
  for (const auto& l : dump.value("labels", nlohmann::json::array()))
    if (l.value("text", "").find(part) != std::string::npos) return true;
  return false;
}

TEST(StartupWalkTest, FromThePrivacyGateThroughTheStartScreenToTheHomeScene) {
  const fs::path dir = fs::temp_directory_path() / ("fd-startup-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();
  std::ofstream(dir / "walk.txt") << "at 0 dump " << d << "/gate.json\n"
                                  << "at 0.3 dump " << d << "/start.json\n"
                                  << "# the privacy-policy link\n"
                                  << "tap 640 660\n"
                                  << "wait 0.1\n"
                                  << "host callYSVal Clause 1: we keep your progress on this phone.\n"
                                  << "wait 0.2\n"
                                  << "dump " << d << "/policy.json\n"
                                  << "# its close button\n"
                                  << "tap 1070 80\n"
                                  << "at 2.5 dump " << d << "/menu.json\n"
                                  << "# the coin counter opens the coin gift\n"
                                  << "tap 131 44\n"
                                  << "wait 1.0\n"
                                  << "dump " << d << "/tips.json\n"
                                  << "# Watch, and the host says the video was watched\n"
                                  << "tap 790 596\n"
                                  << "host callMsg ok\n"
                                  << "# Watch again during the exit, answered again\n"
                                  << "tap 790 596\n"
                                  << "host callMsg ok\n"
                                  << "wait 1.0\n"
                                  << "dump " << d << "/after.json\n"
                                  << "quit\n";
  app::ParseResult parsed = app::ParseOptions(
      {"--headless", "--lang", "en", "--seed", "1", "--script", (dir / "walk.txt").string()});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  ASSERT_EQ(app::RunGame(parsed.options), 0);

  const nlohmann::json gate = Read(dir / "gate.json");
  EXPECT_EQ(gate.value("scene", ""), game::Scenes::PrivacyGate);

  const nlohmann::json start = Read(dir / "start.json");
  EXPECT_EQ(start.value("scene", ""), game::Scenes::Start);
  EXPECT_EQ(Shown(start, "Fortress Defence"), 1);
  EXPECT_EQ(Shown(start, "Loading..."), 1);
  EXPECT_EQ(Shown(start, "Privacy policy"), 1);

  const nlohmann::json policy = Read(dir / "policy.json");
  EXPECT_TRUE(ShowsText(policy, "Clause 1: we keep your progress on this phone."));
  EXPECT_EQ(Shown(policy, "Privacy Policy"), 1);

  const nlohmann::json menu = Read(dir / "menu.json");
  EXPECT_EQ(menu.value("scene", ""), game::Scenes::Menu);
  EXPECT_EQ(Shown(menu, "Loading..."), 0) << "the start bar is gone";
  EXPECT_FALSE(ShowsText(menu, "Clause 1")) << "the policy was closed";
  EXPECT_EQ(Shown(menu, "Play"), 1);
  EXPECT_EQ(Shown(menu, "10/10"), 1) << "a first run starts with full brawns";
  EXPECT_EQ(Shown(menu, "0"), 1) << "and no coins";

  const nlohmann::json tips = Read(dir / "tips.json");
  EXPECT_EQ(Shown(tips, "Free coins"), 1);
  EXPECT_EQ(Shown(tips, "+500"), 1);
  EXPECT_EQ(Shown(tips, "Watch"), 1);

  const nlohmann::json after = Read(dir / "after.json");
  EXPECT_EQ(Shown(after, "500"), 1) << "a second tap during the exit asks for no second video";
  EXPECT_EQ(Shown(after, "Watch"), 0);
  platform::SceneManager::ClearRegistry();
  fs::remove_all(dir);
}

}  // namespace
