// The prize wheel and the nine-grid walked as a player walks them, by input
// scripts on the headless game read back from scene dumps: the home page's
// wheel button, a coin spin with no coins, one video's five spins with the
// close button dead between them, and the prizes on the home page after;
// then the grid's two free draws, its video draw and the home page again.
#include <gtest/gtest.h>

#include <string>

#include "app/WalkSupport.h"

namespace {

using namespace walk;

class DrawWalkTest : public WalkTest {
 protected:
  DrawWalkTest() : WalkTest("draw") {}
  // Each call overwrites the one script file, while the dumps stay under their own names and can
  // be read after later runs.
  int Run(const std::string& script) {
    WriteScript(dir / "script.txt", script);
    return RunHeadless(dir / "script.txt");
  }
};

TEST_F(DrawWalkTest, FiveVideoSpinsWithTheWheelHeldOpenThenThePrizesAtHome) {
  ASSERT_EQ(Run("at 3 dump " + Out("home.json") + "\n"), 0);
  const json home = ReadDump(dir / "home.json");
  // Checked before a tap is built from the same node, so a missing button stops the test here with
  // a clear message.
  ASSERT_NE(NodeByTail(home, "MainPanel/Content/Wheel"), nullptr) << "the wheel button shows";
  const std::string wheelTap = TapByTail(home, "MainPanel/Content/Wheel");

  // A look at the wheel, the coin dialog it sends a player with no coins to,
  // and the first prize, to aim at their buttons.
  ASSERT_EQ(Run("at 3 " + wheelTap + "wait 1\ndump " + Out("wheel.json") + "\n"), 0);
  const json wheel = ReadDump(dir / "wheel.json");
  EXPECT_TRUE(Shows(wheel, "Prize wheel"));
  EXPECT_EQ(LabelAt(wheel, "CoinSpin/Price/Text"), "500");
  const std::string coinTap = TapByTail(wheel, "TurnPanel/Content/Form/CoinSpin");
  const std::string videoTap = TapByTail(wheel, "TurnPanel/Content/Form/VideoSpin");
  const std::string closeTap = TapByTail(wheel, "TurnPanel/Content/Form/Close");
  // Two separate side runs, one for the refused coin spin and one for a video spin, because each
  // leads to a dialog whose button has to be located before the long walk can be written.
  ASSERT_EQ(Run("at 3 " + wheelTap + "wait 1\n" + coinTap + "wait 1\ndump " + Out("nocoins.json") + "\n"), 0);
  ASSERT_EQ(Run("at 3 " + wheelTap + "wait 1\n" + videoTap + "wait 0.2\nhost callMsg ok\nwait 5\ndump " +
                Out("tips.json") + "\n"),
            0);
  const json noCoins = ReadDump(dir / "nocoins.json");
  EXPECT_NE(NodeByTail(noCoins, "GetCoinsPanel"), nullptr) << "no coins: the coin gift instead of a spin";
  const std::string getTap = TapByTail(ReadDump(dir / "tips.json"), "TipsPanel/Content/Form/Get");
  const std::string noTap = TapByTail(noCoins, "GetCoinsPanel/Content/Form/No");

  // The refused coin spin comes first and its dialog is dismissed with No, so the walk also shows
  // that the wheel still works afterwards. The 4.4 seconds after the host's answer let the first
  // spin finish and its prize appear.
  std::string walk = "at 3 " + wheelTap + "wait 1\n" + coinTap + "wait 1\n" + noTap + "wait 1\n" + videoTap +
                     "wait 0.2\nhost callMsg ok\nwait 4.4\n";
  // No round taps the video button: taking a prize starts the next spin by itself. From that tap
  // to the next dump it is 0.3 + 0.8 + 3.3 = 4.4 seconds, the same as for the first spin, and a
  // round lasts 5 seconds in all. Changing one wait without the others shifts every later tap.
  for (int i = 1; i <= 5; ++i) {
    walk += "dump " + Out(("prize" + std::to_string(i) + ".json").c_str()) + "\nwait 0.6\n" + getTap + "wait 0.3\n" +
            closeTap + "wait 0.8\ndump " + Out(("after" + std::to_string(i) + ".json").c_str()) + "\nwait 3.3\n";
  }
  walk += "wait 1\ndump " + Out("home2.json") + "\n";
  ASSERT_EQ(Run(walk), 0);

  // The starting values of a new player, to which the loop adds what each dialog shows; the home
  // page must agree at the end.
  int coins = 0, brawns = 10;
  for (int i = 1; i <= 5; ++i) {
    const json prize = ReadDump(dir / ("prize" + std::to_string(i) + ".json"));
    ASSERT_TRUE(Shows(prize, "You got")) << "spin " << i << " ends with its prize";
    const std::string count = LabelAt(prize, "TipsPanel/Content/Form/Count/Text");
    ASSERT_FALSE(count.empty());
    // The size tells the kind: 100 or more is coins, anything less is brawns. A 200 goes to the
    // coins, and a 2 makes the brawns 12.
    const int amount = std::stoi(count);
    (amount >= 100 ? coins : brawns) += amount;
    const json after = ReadDump(dir / ("after" + std::to_string(i) + ".json"));
    // The close tap was sent in every round, 0.3 seconds after the prize was taken. While spins
    // remain it must leave the wheel standing; after the fifth it must remove it.
    if (i < 5)
      EXPECT_NE(NodeByTail(after, "TurnPanel/Content/Form/Wheel"), nullptr)
          << "the close button is dead after spin " << i;
    else
      EXPECT_EQ(NodeByTail(after, "TurnPanel/Content/Form/Wheel"), nullptr)
          << "after the last prize it closes the wheel";
  }
  const json back = ReadDump(dir / "home2.json");
  // Prizes of 100, 2, 200, 1 and 100, for example, would have to show as "400" here and "13/10"
  // below.
  EXPECT_EQ(LabelAt(back, "Coins/Count/Text"), std::to_string(coins));
  EXPECT_EQ(LabelAt(back, "Brawns/Count/Text"), std::to_string(brawns) + "/10");
}

TEST_F(DrawWalkTest, TwoFreeGridDrawsThenAVideoDrawAndTheBoxesStayOpen) {
  ASSERT_EQ(Run("at 3 dump " + Out("home.json") + "\n"), 0);
  const json home = ReadDump(dir / "home.json");
  const std::string gridTap = TapByTail(home, "MainPanel/Content/Grid");
  ASSERT_EQ(Run("at 3 " + gridTap + "wait 1\ndump " + Out("grid.json") + "\n"), 0);
  const json grid = ReadDump(dir / "grid.json");
  EXPECT_TRUE(Shows(grid, "Lucky grid"));
  EXPECT_TRUE(Shows(grid, "Free draw"));
  const std::string freeTap = TapByTail(grid, "GirdPanel/Content/Form/Free");
  const std::string closeTap = TapByTail(grid, "GirdPanel/Content/Form/Close");
  // This run serves only to find the prize dialog's button; its prize is not counted.
  ASSERT_EQ(Run("at 3 " + gridTap + "wait 1\n" + freeTap + "wait 1\ndump " + Out("tips.json") + "\n"), 0);
  const std::string getTap = TapByTail(ReadDump(dir / "tips.json"), "TipsPanel/Content/Form/Get");

  // All three draws happen in one run, each prize taken before the next tap. The grid is then
  // closed and opened again without a restart, so the last dump shows what it remembers between
  // openings.
  ASSERT_EQ(Run("at 3 " + gridTap + "wait 1\n" + freeTap + "wait 1\ndump " + Out("p1.json") + "\n" + getTap +
                "wait 1\n" + freeTap + "wait 1\ndump " + Out("p2.json") + "\n" + getTap + "wait 1\ndump " +
                Out("video.json") + "\n" + TapByTail(grid, "GirdPanel/Content/Form/Free") +  // the video button's place
                "wait 0.2\nhost callMsg ok\nwait 1\ndump " + Out("p3.json") + "\n" + getTap + "wait 1\n" + closeTap +
                "wait 1\ndump " + Out("home2.json") + "\n" + gridTap + "wait 1\ndump " + Out("again.json") + "\n"),
            0);
  int coins = 0, brawns = 10, opened = 0;
  for (const char* name : {"p1.json", "p2.json", "p3.json"}) {
    const json p = ReadDump(dir / name);
    ASSERT_TRUE(Shows(p, "You got")) << name;
    const int amount = std::stoi(LabelAt(p, "TipsPanel/Content/Form/Count/Text"));
    (amount >= 100 ? coins : brawns) += amount;
  }
  // Taken after the second prize was collected and before the third draw, when the free button has
  // just given way to the video one.
  const json video = ReadDump(dir / "video.json");
  EXPECT_EQ(NodeByTail(video, "GirdPanel/Content/Form/Free"), nullptr) << "two free draws an opening";
  EXPECT_NE(NodeByTail(video, "GirdPanel/Content/Form/Video"), nullptr);
  const json back = ReadDump(dir / "home2.json");
  EXPECT_EQ(LabelAt(back, "Coins/Count/Text"), std::to_string(coins));
  EXPECT_EQ(LabelAt(back, "Brawns/Count/Text"), std::to_string(brawns) + "/10");
  // Opened again in the same run: three covers gone, and only the video draw.
  const json again = ReadDump(dir / "again.json");
  // A box without its cover counts as opened. Were the grid not on screen at all, every box would
  // count and the total would be 9, so the check for 3 also fails in that case.
  for (int id = 0; id < 9; ++id)
    opened += NodeByTail(again, "GirdPanel/Content/Form/Boxes/Box" + std::to_string(id) + "/Cover") ? 0 : 1;
  EXPECT_EQ(opened, 3);
  // Closing and reopening the grid does not hand out new free draws within the run.
  EXPECT_EQ(NodeByTail(again, "GirdPanel/Content/Form/Free"), nullptr);
  EXPECT_NE(NodeByTail(again, "GirdPanel/Content/Form/Video"), nullptr);
}

}  // namespace
