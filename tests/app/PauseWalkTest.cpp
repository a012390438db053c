// Pauses that overlap in a battle, walked as a player meets them: the host's
// lucky-bag offer stops the fight, the window loses its focus (the pause
// screen comes up over the offer), and Resume on the pause screen must not run
// the fight behind the offer that still covers it. The top bar's settings
// dialog stops the fight too.
#include <gtest/gtest.h>

#include <string>

#include "app/WalkSupport.h"

namespace {

using namespace walk;

class PauseWalkTest : public WalkTest {
 protected:
  PauseWalkTest() : WalkTest("pause") {}

  // Home, the map and level 1: the script lines that reach a running battle.
  std::string ToBattle() {
    if (toBattle_.empty()) {
      WriteScript(dir / "home.txt", "at 3 " + Dump("home"));
      EXPECT_EQ(RunHeadless(dir / "home.txt"), 0);
      const std::string play = TapByTail(Get("home"), "MainPanel/Content/Form/Play");
      WriteScript(dir / "map.txt", "at 3 " + play + "wait 2\n" + Dump("map"));
      EXPECT_EQ(RunHeadless(dir / "map.txt"), 0);
      toBattle_ = "at 3 " + play + "wait 2\n" + TapByTail(Get("map"), "Pages/Level1") + "wait 3\n";
    }
    return toBattle_;
  }
  static std::vector<std::string> PausedBy(const json& dump) {
    return dump.value("pausedBy", std::vector<std::string>{"(no list)"});
  }

 private:
  std::string toBattle_;
};

const std::string kRain = "host callAcceptOperate \"Lucky bag rain\"\nwait 0.6\n";

TEST_F(PauseWalkTest, ResumeOverTheLuckyBagOfferKeepsTheBattleStillUntilTheOfferCloses) {
  const std::string battle = ToBattle();
  // A first walk to see where the pause screen's Resume and the offer's close are.
  WriteScript(dir / "look.txt", battle + kRain + "focus lost\nwait 6\n" + Dump("look"));
  ASSERT_EQ(RunHeadless(dir / "look.txt"), 0);
  const json look = Get("look");
  const std::string resume = TapByTail(look, "PausePanel/Content/Form/Resume");

  WriteScript(dir / "walk.txt", battle + Dump("running") + kRain + Dump("offer") + "focus lost\nwait 0.6\n" +
                                    Dump("paused") + "focus gained\n" + resume + "wait 1\n" + Dump("resumed") +
                                    "wait 4\n" + Dump("later") + TapByTail(look, "FDYPanel/Content/Form/OpenForm/Close") +
                                    "wait 1\n" + Dump("closed"));
  ASSERT_EQ(RunHeadless(dir / "walk.txt"), 0);
  const json running = Get("running"), offer = Get("offer"), paused = Get("paused"), resumed = Get("resumed"),
             later = Get("later"), closed = Get("closed");
  ASSERT_EQ(running.value("scene", ""), "Playing");
  EXPECT_EQ(running.value("timeScale", -1.0), 1.0);
  EXPECT_TRUE(HasElement(offer, "FDYPanel/Content/Form/OpenForm/Open")) << "the offer shows";
  EXPECT_EQ(offer.value("timeScale", -1.0), 0.0) << "the offer stops the fight";
  EXPECT_EQ(PausedBy(paused), (std::vector<std::string>{"FDYPanel", "PauseScreen"}));
  EXPECT_EQ(CountHolding(paused, "PAUSED"), 1);

  EXPECT_EQ(CountHolding(resumed, "PAUSED"), 0) << "the pause screen has gone";
  EXPECT_TRUE(HasElement(resumed, "FDYPanel/Content/Form/OpenForm/Open")) << "the offer is still open";
  for (const json* d : {&resumed, &later}) {
    EXPECT_EQ(d->value("timeScale", -1.0), 0.0);
    EXPECT_EQ(PausedBy(*d), std::vector<std::string>{"FDYPanel"});
    EXPECT_EQ(d->value("time", -1.0), offer.value("time", -2.0)) << "no battle time passes behind the offer";
  }

  EXPECT_FALSE(HasElement(closed, "FDYPanel"));
  EXPECT_EQ(closed.value("timeScale", -1.0), 1.0) << "closing the offer lets the fight run again";
  EXPECT_EQ(PausedBy(closed), std::vector<std::string>{});
  EXPECT_GT(closed.value("time", 0.0), offer.value("time", 0.0));
}

TEST_F(PauseWalkTest, TheSettingsDialogFromTheTopBarPausesTheBattle) {
  const std::string battle = ToBattle();
  WriteScript(dir / "look.txt", battle + Dump("look"));
  ASSERT_EQ(RunHeadless(dir / "look.txt"), 0);
  const json look = Get("look");
  WriteScript(dir / "walk.txt", battle + TapByTail(look, "GamePanel/Content/Bar/Settings") + "wait 0.6\n" +
                                    Dump("open") + "wait 2\n" + Dump("still") + "key Escape\nwait 1\n" + Dump("closed"));
  ASSERT_EQ(RunHeadless(dir / "walk.txt"), 0);
  const json open = Get("open"), still = Get("still"), closed = Get("closed");
  ASSERT_TRUE(HasElement(open, "SettingPanel")) << "the settings are open";
  EXPECT_EQ(open.value("timeScale", -1.0), 0.0);
  EXPECT_EQ(PausedBy(open), std::vector<std::string>{"SettingPanel"});
  EXPECT_EQ(still.value("time", -1.0), open.value("time", -2.0)) << "the fight stands still behind the dialog";
  EXPECT_FALSE(HasElement(closed, "SettingPanel"));
  EXPECT_EQ(closed.value("timeScale", -1.0), 1.0);
  EXPECT_GT(closed.value("time", 0.0), still.value("time", 0.0));
}

}  // namespace
