// The game from launch to a home scene, played as a person would: an input
// script on the headless game, read back from its scene dumps, up to the home
// page and its coin-gift dialog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/WalkSupport.h"
#include "common/SceneNames.h"
#include "platform/core/Scene.h"

namespace {

using namespace walk;

// The whole walk runs in a single headless game, and the checks start only after it quits, each
// reading the dump written at its own moment. The taps are fixed screen points, not looked up in
// an earlier dump, so a moved link, close button, coin counter or Watch button needs its numbers
// changed here too.
TEST(StartupWalkTest, FromThePrivacyGateThroughTheStartScreenToTheHomeScene) {
  // The process id keeps test processes running side by side out of each other's script and dumps.
  const fs::path dir = fs::temp_directory_path() / ("fd-startup-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the game reads it. "at" gives a moment of the run and "wait" a pause after the
  // previous step: the policy dump comes about 0.3 s after the link is tapped, while the menu dump
  // is held until 2.5.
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
                                  << "tap 756 498\n"
                                  << "host callMsg ok\n"
                                  << "# Watch again during the exit, answered again\n"
                                  << "tap 756 498\n"
                                  << "host callMsg ok\n"
                                  << "# the coins fly to the counter, which counts up to them\n"
                                  << "wait 1.5\n"
                                  << "dump " << d << "/after.json\n"
                                  << "quit\n";
  ASSERT_EQ(RunHeadless(dir / "walk.txt"), 0);

  const nlohmann::json gate = ReadDump(dir / "gate.json");
  // No input lies between this dump and the one at 0.3, so the gate has to give way to the start
  // screen by itself.
  EXPECT_EQ(gate.value("scene", ""), game::Scenes::PrivacyGate);

  const nlohmann::json start = ReadDump(dir / "start.json");
  EXPECT_EQ(start.value("scene", ""), game::Scenes::Start);
  EXPECT_EQ(CountShowing(start, "Fortress Defence"), 1);
  EXPECT_EQ(CountShowing(start, "Loading..."), 1);
  EXPECT_EQ(CountShowing(start, "Privacy policy"), 1);

  const nlohmann::json policy = ReadDump(dir / "policy.json");
  // This sentence exists only in the script's host line, so finding it shows that the host's
  // answer reached the open policy.
  EXPECT_TRUE(ShowsPart(policy, "Clause 1: we keep your progress on this phone."));
  EXPECT_EQ(CountShowing(policy, "Privacy Policy"), 1);

  const nlohmann::json menu = ReadDump(dir / "menu.json");
  EXPECT_EQ(menu.value("scene", ""), game::Scenes::Menu);
  EXPECT_EQ(CountShowing(menu, "Loading..."), 0) << "the start bar is gone";
  EXPECT_FALSE(ShowsPart(menu, "Clause 1")) << "the policy was closed";
  EXPECT_EQ(CountShowing(menu, "Play"), 1);
  EXPECT_EQ(CountShowing(menu, "10/10"), 1) << "a first run starts with full brawns";
  // The count is for the whole text: the zeros inside "10/10" do not add to it.
  EXPECT_EQ(CountShowing(menu, "0"), 1) << "and no coins";

  const nlohmann::json tips = ReadDump(dir / "tips.json");
  EXPECT_EQ(CountShowing(tips, "Free coins"), 1);
  EXPECT_EQ(CountShowing(tips, "+500"), 1);
  EXPECT_EQ(CountShowing(tips, "Watch"), 1);

  const nlohmann::json after = ReadDump(dir / "after.json");
  // Were both answers paid, the counter would read 1000 and no text would be exactly "500".
  EXPECT_EQ(CountShowing(after, "500"), 1) << "a second tap during the exit asks for no second video";
  EXPECT_EQ(CountShowing(after, "Watch"), 0);
  // A failed ASSERT returns before this and leaves the script and dumps on disk; a failed EXPECT
  // still gets here and they are removed.
  fs::remove_all(dir);
}

}  // namespace
