// The daily rewards walked by input scripts on the headless game and read back
// from its scene dumps: the home page's sign-in button, the calendar and the
// day signed; the lucky-bag rain the host starts, its bags tapped until the
// video is asked for and the prize it pays, and the rain left to run out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/WalkSupport.h"

namespace {

using namespace walk;

// Each script starts the game again from launch, so a run inherits nothing from the one before it.
// A test therefore looks first, reads an element's place from the dump, and then repeats all the
// earlier taps in a longer script.
class DailyWalkTest : public WalkTest {
 protected:
  DailyWalkTest() : WalkTest("daily") {}
  // Writes `lines` as a script, runs it and returns 0 on a clean run.
  int Play(const std::string& name, const std::string& lines) {
    WriteScript(dir / name, lines);
    return RunHeadless(dir / name);
  }
  // Takes the same bare file name that the tests later pass to ReadDump as `dir / name`; the two
  // must agree or a dump is written in one place and read from another.
  std::string D(const std::string& file) const { return Out(file); }
};

TEST_F(DailyWalkTest, TheSignInButtonOpensTheCalendarAndTodayIsSignedOnce) {
  ASSERT_EQ(Play("look.txt", "at 3 dump " + D("home.json") + "\n"), 0);
  Element sign;
  ASSERT_TRUE(FindElement(ReadDump(dir / "home.json"), "MainPanel/Content/Sign", sign));
  // The prefix of every later script here: an absolute time, then a wait counted from the tap, so
  // whatever is appended runs with the calendar already open.
  const std::string open = "at 3 tap " + std::to_string(sign.x) + " " + std::to_string(sign.y) + "\nwait 1.5\n";
  ASSERT_EQ(Play("open.txt", open + "dump " + D("calendar.json") + "\n"), 0);
  const json calendar = ReadDump(dir / "calendar.json");
  EXPECT_EQ(LabelAt(calendar, "Day7/Amount/Text"), "5000");
  EXPECT_EQ(LabelAt(calendar, "Day3/Amount/Text"), "600");
  EXPECT_EQ(LabelAt(calendar, "Day3/Title/Text"), "Day 3") << "the day's number in its title";
  Element today;
  ASSERT_TRUE(FindElement(calendar, "Day1/TodayButton/Sign", today)) << "day 1 is today on a first opening";
  EXPECT_FALSE(HasElement(calendar, "Day2/TodayButton/Sign"));
  EXPECT_TRUE(HasElement(calendar, "Day2/Pending"));
  EXPECT_FALSE(HasElement(calendar, "Missed/CatchUp")) << "nothing to catch up in a new cycle";

  // Long enough for the day's coins to fly to the counter and be counted up.
  const std::string tap = "tap " + std::to_string(today.x) + " " + std::to_string(today.y) + "\nwait 1.5\n";
  // The same point is tapped twice with a dump after each, because the button itself is gone after
  // the first tap and could not be found again.
  ASSERT_EQ(Play("sign.txt", open + tap + "dump " + D("signed.json") + "\n" + tap + "dump " + D("again.json") + "\n"),
            0);
  const json signedDump = ReadDump(dir / "signed.json");
  EXPECT_TRUE(HasElement(signedDump, "Day1/Signed/Stamp"));
  EXPECT_FALSE(HasElement(signedDump, "Day1/TodayButton/Sign"));
  EXPECT_EQ(LabelAt(signedDump, "Coins/Count/Text"), "200");
  EXPECT_EQ(LabelAt(ReadDump(dir / "again.json"), "Coins/Count/Text"), "200") << "a second tap pays nothing";
}

TEST_F(DailyWalkTest, TwoDaysLaterTheMissedDayIsCaughtUpByVideoAndTodaySigned) {
  ASSERT_EQ(Play("look.txt", "at 3 dump " + D("home.json") + "\n"), 0);
  Element sign, today, close;
  ASSERT_TRUE(FindElement(ReadDump(dir / "home.json"), "MainPanel/Content/Sign", sign));
  // Carries no "at 3" of its own, unlike the prefix in the test above, because it is used twice in
  // one script: once at second 3 and again after the clock has moved.
  const std::string open = Tap(sign) + "wait 1.5\n";
  ASSERT_EQ(Play("open.txt", "at 3 " + open + "dump " + D("calendar.json") + "\n"), 0);
  const json calendar = ReadDump(dir / "calendar.json");
  ASSERT_TRUE(FindElement(calendar, "Day1/TodayButton/Sign", today));
  ASSERT_TRUE(FindElement(calendar, "SignPanel/Content/Form/Close", close));
  // The clock is set before the calendar is first opened, so day 1 is signed at a known hour and
  // "+2d" lands two calendar days on, whatever day the test runs. The panel is closed before the
  // jump and opened anew after it, and day 3 is then today with day 2 missed.
  const std::string firstDay = "at 0.5 clock 2026-12-21T10:00:00\nat 3 " + open + Tap(today) + "wait 0.5\n" +
                               Tap(close) + "wait 1\nclock +2d\n" + open;
  ASSERT_EQ(Play("later.txt", firstDay + "dump " + D("later.json") + "\n"), 0);
  const json later = ReadDump(dir / "later.json");
  EXPECT_TRUE(HasElement(later, "Day1/Signed/Stamp"));
  Element catchUp, third;
  ASSERT_TRUE(FindElement(later, "Day2/Missed/CatchUp", catchUp)) << "the missed day offers its video";
  ASSERT_TRUE(FindElement(later, "Day3/TodayButton/Sign", third));
  EXPECT_FALSE(HasElement(later, "Day4/Missed/CatchUp")) << "a day to come is no catch-up";
  EXPECT_EQ(LabelAt(later, "Coins/Count/Text"), "200");

  // The catch-up button only asks for the video; the host's "callMsg ok" stands for a watched one
  // and must come after the tap. Day 3 is signed in the same run, so the second dump shows both
  // payments.
  ASSERT_EQ(Play("catch-up.txt", firstDay + Tap(catchUp) + "wait 0.3\nhost callMsg ok\nwait 1.5\ndump " +
                                     D("caught.json") + "\n" + Tap(third) + "wait 1.5\ndump " + D("all.json") +
                                     "\n"),
            0);
  const json caught = ReadDump(dir / "caught.json");
  EXPECT_TRUE(HasElement(caught, "Day2/Signed/Stamp"));
  EXPECT_FALSE(HasElement(caught, "Day2/Missed/CatchUp"));
  // Day 1 paid 200 and the caught-up day 2 adds 400, which makes 600.
  EXPECT_EQ(LabelAt(caught, "Coins/Count/Text"), "600");
  const json all = ReadDump(dir / "all.json");
  EXPECT_TRUE(HasElement(all, "Day3/Signed/Stamp"));
  // Day 3 adds the 600 that the calendar shows for it: 600 + 600 = 1200.
  EXPECT_EQ(LabelAt(all, "Coins/Count/Text"), "1200");
}

class LuckyBagWalkTest : public DailyWalkTest {
 protected:
  // Seconds from launch. The rain is offered at 3 and the look at the offer is taken at 4, so a
  // tap at 4.5 finds the button where that look saw it.
  static constexpr float kOpenAt = 4.5f;
  std::string Start() const { return "at 3 host callAcceptOperate \"Lucky bag rain\"\n"; }
  // The taps so far: each at a bag well inside the screen in the dump taken
  // at that moment of the same (seeded) run.
  std::string Taps() const {
    // Replaying the taps at the same absolute times is what brings the seeded rain back to the
    // same state. They must stay in rising order, which the search below ensures by giving each
    // tap a later window.
    std::string s;
    for (const auto& [at, e] : taps)
      s += "at " + std::to_string(at) + " tap " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n";
    return s;
  }
  std::vector<std::pair<float, Element>> taps;
};

TEST_F(LuckyBagWalkTest, TheHostStartsTheRainTheNthBagAsksForTheVideoAndAWatchedOnePays) {
  ASSERT_EQ(Play("offer.txt", Start() + "wait 1\ndump " + D("offer.json") + "\n"), 0);
  const json offer = ReadDump(dir / "offer.json");
  // The default of -1 makes a dump without the key fail here instead of passing for a paused game.
  EXPECT_EQ(offer.value("timeScale", -1.0), 0.0) << "the offer pauses the game";
  EXPECT_EQ(LabelAt(offer, "OpenForm/Ribbon/Title/Text"), "Lucky bag rain!");
  Element open;
  ASSERT_TRUE(FindElement(offer, "FDYPanel/Content/Form/OpenForm/Open", open));
  const std::string opened =
      Start() + "at " + std::to_string(kOpenAt) + " tap " + std::to_string(open.x) + " " + std::to_string(open.y) + "\n";

  // Tap one bag after another until the rain ends; at most seven are needed.
  bool ended = false;
  // Each round finds one bag, adds its tap and replays the whole run with it. The loop stops early
  // when the panel is gone, since the number of bags needed is not known beforehand.
  for (int n = 1; n <= 7 && !ended; ++n) {
    // Several looks in one run: the first that shows a bag well inside the screen.
    const float first = kOpenAt + 1.0f + 0.75f * static_cast<float>(n);
    std::ostringstream look;
    look << opened << Taps();
    // For n = 1 the looks fall at 6.25, 6.375 and so on to 6.875, and for n = 2 they start at 7.0,
    // so no window overlaps the next. Steps of 0.125 are exact in a float, so the tap is written
    // with the very moment of its look.
    for (int k = 0; k < 6; ++k) look << "at " << first + 0.125f * k << " dump " << D("bags" + std::to_string(k) + ".json") << "\n";
    ASSERT_EQ(Play("bags.txt", look.str()), 0);
    float at = 0;
    Element target;
    bool found = false;
    for (int k = 0; k < 6 && !found; ++k) {
      const json bags = ReadDump(dir / ("bags" + std::to_string(k) + ".json"));
      ASSERT_TRUE(HasElement(bags, "FDYPanel/Content/Form/FDYForm/Timer")) << "the rain still runs before tap " << n;
      // A bag near the edge is passed over; the first one within the margins, in the dump's order,
      // is taken. If a look has none, the next look is tried.
      for (const Element& e : Elements(bags))
        if (EndsWith(e.path, "Canvas/FDBtn") && e.x > 100 && e.x < 1180 && e.y > 140 && e.y < 660) {
          target = e;
          at = first + 0.125f * k;
          found = true;
          break;
        }
    }
    ASSERT_TRUE(found) << "a bag on screen before tap " << n;
    // Time and place are kept as a pair: the bag moves, so its position holds only for the moment
    // of that look.
    taps.emplace_back(at, target);
    ASSERT_EQ(Play("tap.txt", opened + Taps() + "wait 0.7\ndump " + D("after.json") + "\n"), 0);  // past the exit
    ended = !HasElement(ReadDump(dir / "after.json"), "FDYPanel");
  }
  ASSERT_TRUE(ended) << "the seventh bag at the latest ends the rain";
  ASSERT_GE(taps.size(), 3u) << "never fewer than three bags";
  const json after = ReadDump(dir / "after.json");
  EXPECT_FALSE(HasElement(after, "Canvas/FDBtn")) << "the bags went with the rain";
  EXPECT_EQ(after.value("timeScale", -1.0), 1.0) << "the home's time scale is back";

  // The same taps again, but now the video the last bag asked for is answered, which is what
  // brings up the prize dialog.
  ASSERT_EQ(Play("prize.txt", opened + Taps() + "wait 0.5\nhost callMsg ok\nwait 1\ndump " + D("prize.json") + "\n"), 0);
  const json prize = ReadDump(dir / "prize.json");
  const std::string count = LabelAt(prize, "TipsPanel/Content/Form/Count/Text");
  ASSERT_FALSE(count.empty()) << "the prize dialog shows what was won";
  const int won = std::stoi(count);
  EXPECT_EQ(LabelAt(prize, "Coins/Count/Text"), "0") << "the counters wait until the prize is taken";
  EXPECT_EQ(LabelAt(prize, "Brawns/Count/Text"), "10/10");
  Element collect;
  ASSERT_TRUE(FindElement(prize, "TipsPanel/Content/Form/Get", collect));
  // Collecting needs one more full replay, because the dialog's button was found in a run that has
  // already ended.
  ASSERT_EQ(Play("taken.txt", opened + Taps() + "wait 0.5\nhost callMsg ok\nwait 1\n" + Tap(collect) + "wait 2\ndump " +
                                  D("taken.json") + "\n"),
            0);
  const json taken = ReadDump(dir / "taken.json");
  const std::string coins = LabelAt(taken, "Coins/Count/Text");
  const std::string brawns = LabelAt(taken, "Brawns/Count/Text");
  // The dialog's number does not say which kind of prize it is, so the counter that moved decides.
  // A win of 2 brawns leaves the coins at "0" and shows "12/10", above the cap.
  if (coins != "0") {
    EXPECT_EQ(coins, count);
    EXPECT_TRUE(won == 100 || won == 200 || won == 300);
  } else {
    EXPECT_EQ(brawns, std::to_string(10 + won) + "/10");
    EXPECT_TRUE(won >= 1 && won <= 3);
  }
}

TEST_F(LuckyBagWalkTest, TheRainLeftToRunOutClosesAndPaysNothing) {
  ASSERT_EQ(Play("offer.txt", Start() + "wait 1\ndump " + D("offer.json") + "\n"), 0);
  Element open;
  ASSERT_TRUE(FindElement(ReadDump(dir / "offer.json"), "OpenForm/Open", open));
  std::ostringstream s;
  // The tap at 4.5 starts the rain, so the dumps are taken 14.5 and 26.5 seconds after launch, 10
  // and 22 seconds into it.
  s << Start() << "at " << kOpenAt << " tap " << open.x << " " << open.y << "\n"
    << "wait 10\ndump " << D("mid.json") << "\n"
    << "wait 12\ndump " << D("end.json") << "\n";
  ASSERT_EQ(Play("run-out.txt", s.str()), 0);
  const json mid = ReadDump(dir / "mid.json");
  EXPECT_TRUE(HasElement(mid, "Canvas/FDBtn"));
  // Two values are accepted because the look falls close to the moment the countdown changes.
  const std::string left = LabelAt(mid, "Timer/Time/Text");
  EXPECT_TRUE(left == "10" || left == "9") << left;
  const json end = ReadDump(dir / "end.json");
  EXPECT_FALSE(HasElement(end, "FDYPanel"));
  EXPECT_FALSE(HasElement(end, "Canvas/FDBtn"));
  // With no bag tapped there is no prize dialog, and the counters below keep their starting
  // values.
  EXPECT_FALSE(HasElement(end, "TipsPanel"));
  EXPECT_EQ(LabelAt(end, "Coins/Count/Text"), "0");
  EXPECT_EQ(LabelAt(end, "Brawns/Count/Text"), "10/10");
  EXPECT_EQ(end.value("timeScale", -1.0), 1.0);
}

}  // namespace
