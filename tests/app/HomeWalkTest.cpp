// The road a player walks every day, played by an input script on the headless
// game and read back from its scene dumps: launch, the home page, Play (a
// brawn), the map and a locked level's question, level 1 fought to its end by
// the crossbow alone, victory, Home, and the home page with the coins the
// battle earned.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/WalkSupport.h"
#include "common/SceneNames.h"

namespace {

using namespace walk;

TEST(HomeWalkTest, HomePlayMapLevelOneVictoryAndHomeWithTheCoinsEarned) {
  // The process id keeps two test processes running at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("fd-home-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string d = dir.string();

  // First a look at the home page and the map, to aim at what they show.
  std::ofstream(dir / "look.txt") << "at 3 dump " << d << "/home.json\n"
                                  << "quit\n";
  // The script was written through a temporary stream, which closes at the end of its statement,
  // so the file is complete on disk before the game reads it.
  ASSERT_EQ(RunHeadless(dir / "look.txt"), 0);
  const nlohmann::json home = ReadDump(dir / "home.json");
  EXPECT_EQ(home.value("scene", ""), game::Scenes::Menu);
  EXPECT_EQ(LabelAt(home, "Brawns/Count/Text"), "10/10");
  EXPECT_EQ(LabelAt(home, "Coins/Count/Text"), "0");
  Element playButton;
  // The place found here is used by all three later scripts, which holds as long as each launch
  // lays the home page out in the same way.
  ASSERT_TRUE(FindElement(home, "MainPanel/Content/Form/Play", playButton));

  std::ofstream(dir / "map.txt") << "at 3 tap " << playButton.x << " " << playButton.y << "\n"
                                 << "# a second tap while the page goes charges nothing more\n"
                                 << "tap " << playButton.x << " " << playButton.y << "\n"
                                 << "wait 0.3\n"
                                 << "dump " << d << "/loading.json\n"
                                 << "wait 1.7\n"
                                 << "dump " << d << "/map.json\n"
                                 << "# a locked level asks before any video; watched, it opens\n"
                                 << "tap Pages/Level2\n"
                                 << "wait 0.6\n"
                                 << "dump " << d << "/ask.json\n"
                                 << "tap Form/Watch\n"
                                 << "wait 0.1\n"
                                 << "host callMsg ok\n"
                                 << "wait 1\n"
                                 << "dump " << d << "/unlocked.json\n"
                                 << "quit\n";
  // Play is tapped by coordinates, but the locked level and the Watch button by path, so this
  // script needs no earlier look at the map or the question. "callMsg ok" follows the Watch tap,
  // as the answer to the video it asks for.
  ASSERT_EQ(RunHeadless(dir / "map.txt"), 0);
  // Taken 0.3 seconds after the taps, while the loading page still covers the change of scene; the
  // map is dumped 1.7 seconds later.
  const nlohmann::json loading = ReadDump(dir / "loading.json");
  EXPECT_TRUE(Shows(loading, "Loading..."));
  const nlohmann::json map = ReadDump(dir / "map.json");
  EXPECT_EQ(map.value("timeScale", -1.0), 0.0) << "the map stops the game's time";
  EXPECT_EQ(LabelAt(map, "World/Text/Text"), "1/3");
  Element levelButton;
  // Only the position is kept from this run. The unlocking done in it does not carry over to the
  // battle runs, which start again from launch.
  ASSERT_TRUE(FindElement(map, "Pages/Level1", levelButton));
  // A level's button is told by which of its parts is active, so the checks after the video look
  // at the Locked and Open parts both.
  EXPECT_TRUE(ActiveByTail(map, "Pages/Level2/Locked"));
  const nlohmann::json ask = ReadDump(dir / "ask.json");
  EXPECT_TRUE(Shows(ask, "Unlock a level"));
  EXPECT_TRUE(ShowsPart(ask, "Skip level 1 and open level 2 now?"));
  EXPECT_TRUE(HasElement(ask, "LevelUnlockPanel/Content/Form/Watch"));
  const nlohmann::json unlocked = ReadDump(dir / "unlocked.json");
  EXPECT_FALSE(HasElement(unlocked, "LevelUnlockPanel/Content/Form/Watch")) << "the question went with the video";
  EXPECT_TRUE(ActiveByTail(unlocked, "Pages/Level2/Open")) << "the level tapped is the one opened";
  EXPECT_FALSE(ActiveByTail(unlocked, "Pages/Level2/Locked"));
  EXPECT_TRUE(ActiveByTail(unlocked, "Pages/Level1/Passed")) << "the level skipped counts as passed";

  // The whole road in one run: the battle is fought by the crossbow on its own.
  std::ofstream(dir / "walk.txt") << "at 3 tap " << playButton.x << " " << playButton.y << "\n"
                                  << "tap " << playButton.x << " " << playButton.y << "\n"
                                  << "wait 2\n"
                                  << "tap " << levelButton.x << " " << levelButton.y << "\n"
                                  << "wait 1\n"
                                  << "dump " << d << "/battle.json\n"
                                  << "at 130 dump " << d << "/victory.json\n"
                                  << "quit\n";
  // The level is tapped at second 5 and the battle is dumped at 6. The victory dump waits for the
  // absolute second 130, which leaves the crossbow about two minutes to win without any input.
  ASSERT_EQ(RunHeadless(dir / "walk.txt"), 0);
  const nlohmann::json battle = ReadDump(dir / "battle.json");
  EXPECT_EQ(battle.value("scene", ""), game::Scenes::Playing);
  // The map had stopped the time, so this also shows that entering the battle sets it running
  // again.
  EXPECT_EQ(battle.value("timeScale", -1.0), 1.0);
  const nlohmann::json victory = ReadDump(dir / "victory.json");
  ASSERT_TRUE(Shows(victory, "VICTORY"));
  // The reward is the label that begins with a plus sign, kept without it so that it can be
  // compared with the home page's counter: "+35" becomes "35". If several labels begin so, the
  // last one wins.
  std::string earned;
  for (const std::string& t : Labels(victory))
    if (!t.empty() && t[0] == '+') earned = t.substr(1);
  ASSERT_FALSE(earned.empty()) << "the victory screen shows the coins earned";
  Element homeButton;
  ASSERT_TRUE(FindElement(victory, "Victory/Window/Menu/Home", homeButton));

  std::ofstream(dir / "back.txt") << "at 3 tap " << playButton.x << " " << playButton.y << "\n"
                                  << "wait 2\n"
                                  << "tap " << levelButton.x << " " << levelButton.y << "\n"
                                  << "at 130 tap " << homeButton.x << " " << homeButton.y << "\n"
                                  << "wait 3\n"
                                  << "dump " << d << "/back.json\n"
                                  << "quit\n";
  // The battle is fought once more from launch, this time with a tap on Home at second 130. The
  // comparison below sets the coins of this run against those read in the previous one, so both
  // battles must end with the same reward.
  ASSERT_EQ(RunHeadless(dir / "back.txt"), 0);
  const nlohmann::json back = ReadDump(dir / "back.json");
  EXPECT_EQ(back.value("scene", ""), game::Scenes::Menu);
  EXPECT_EQ(LabelAt(back, "Coins/Count/Text"), earned) << "the home page shows the coins the battle earned";
  EXPECT_EQ(LabelAt(back, "Brawns/Count/Text"), "9/10") << "one brawn for one battle";
  // The clock's text is only required to be there, since its value depends on the time passed
  // since the brawn was spent.
  EXPECT_FALSE(LabelAt(back, "Brawns/Timer/Clock/Text").empty()) << "the refill clock runs under the cap";
  // A failed ASSERT returns before this line and leaves the scripts and dumps on disk, where they
  // can be looked at; a failed EXPECT does not keep them.
  fs::remove_all(dir);
}

}  // namespace
