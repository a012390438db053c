// The home balances' rules on top of the Wallet: the first run once, the timed
// refill on the settable clock (the cap, gifts above it kept, a clock set back,
// an unreadable stored time) and the brawn a battle costs.
#include <gtest/gtest.h>

#include <string>

#include "../battle/GameTest.h"
#include "platform/core/Clock.h"
#include "platform/store/Prefs.h"
#include "progression/BrawnManager.h"
#include "progression/Keys.h"
#include "progression/LevelManager.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace {

using game::BrawnManager;
using platform::Clock;
using platform::DateTime;
namespace Keys = game::Keys;

const DateTime kNoon{2026, 12, 23, 12, 0, 0};

// Each test starts at noon on a set clock, with economy data in place; the clock goes back to the
// system's afterwards, so no later test runs on a frozen time.
class BrawnManagerTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Clock::Set(kNoon);
    game::Economy e;
    // A cap of 10 brawns, and one brawn for each 300 seconds.
    e.brawns = {10, 300};  // as the game's data has them
    game::Upgrades::SetEconomy(e);
  }
  void TearDown() override {
    Clock::UseSystem();
    GameTest::TearDown();
  }
  static BrawnManager& brawns() { return BrawnManager::Instance(); }
  // Writes the stored keys directly, with noon as the stored time, so the seconds a test then
  // advances the clock are the seconds the refill sees.
  static void Have(int count) {
    Keys::Brawns.Set(count);
    Keys::BrawnsTime.Set(kNoon.ToText());
  }
};

TEST_F(BrawnManagerTest, FirstRunGivesFullBrawnsLevelOneAndTheClockOnce) {
  EXPECT_TRUE(brawns().FirstRun());
  EXPECT_EQ(brawns().Brawns(), 10);
  EXPECT_EQ(Keys::HoltLevel.Get(), 1);
  EXPECT_EQ(Keys::BrawnsTime.Get(), "2026-12-23T12:00:00");
  EXPECT_EQ(Keys::FirstHoltValue.Get(), 1);

  ASSERT_TRUE(brawns().SpendBrawn());
  Clock::Advance(60);
  // A repeated first run would show below as 10 brawns instead of 9, and as a stored time of 12:01
  // instead of noon.
  EXPECT_FALSE(brawns().FirstRun()) << "a second start does not repeat it";
  EXPECT_EQ(brawns().Brawns(), 9);
  EXPECT_EQ(Keys::BrawnsTime.Get(), "2026-12-23T12:00:00");
}

TEST_F(BrawnManagerTest, TheRefillTickGivesOneBrawnPerFiveMinutesUpToTheCapAndKeepsGifts) {
  struct Case {
    const char* what;
    int before;
    int64_t away;  // seconds since the clock
    int after;
    int64_t shown;  // the clock after the tick
  };
  // Past 300 s the brawns due are the whole intervals: 2400 / 300 = 8, and 3 + 8 = 11 is held to
  // 10. A tick that passes the interval restarts the clock at zero, so the odd second of the 301
  // is not carried over.
  const Case cases[] = {
      {"299 s: nothing yet", 5, 299, 5, 299},
      {"300 s: still nothing (more than 300 s is needed)", 5, 300, 5, 300},
      {"301 s: one brawn, the clock starts again", 5, 301, 6, 0},
      {"40 minutes with 3: 8 due, held to 10", 3, 40 * 60, 10, 0},
      {"9 and 2 due: 10", 9, 600, 10, 0},
      {"12 after gifts: kept, only the clock resets", 12, 900, 12, 0},
      {"0 and a day away: 10", 0, 86400, 10, 0},
  };
  for (const Case& c : cases) {
    // Back to noon for each case, as the case before has moved the clock on.
    Clock::Set(kNoon);
    Have(c.before);
    Clock::Advance(c.away);
    const platform::TimeSpan shown = brawns().RefillTick();
    EXPECT_EQ(brawns().Brawns(), c.after) << c.what;
    EXPECT_EQ(shown.seconds, c.shown) << c.what;
    // Read again from the stored time, which shows that the tick saved the restart and did not
    // just return it.
    EXPECT_EQ(brawns().Elapsed().seconds, c.shown) << c.what;
  }
}

TEST_F(BrawnManagerTest, TheCapAndTheIntervalAreTheEconomyDatasAndWithoutItNothingRefills) {
  game::Economy e;
  e.brawns = {6, 60};
  game::Upgrades::SetEconomy(e);
  Have(2);
  // 181 s at 60 s each is 3 brawns, 2 + 3 = 5; the 600 s that follow bring 10 more, held to the
  // cap of 6.
  Clock::Advance(3 * 60 + 1);
  brawns().RefillTick();
  EXPECT_EQ(brawns().Brawns(), 5);
  Clock::Advance(10 * 60);
  brawns().RefillTick();
  EXPECT_EQ(brawns().Brawns(), 6);

  game::Upgrades::ForgetEconomy();
  Clock::Set(kNoon);
  Have(2);
  Clock::Advance(86400);
  EXPECT_EQ(brawns().RefillTick().seconds, 86400) << "no interval: no refill, and the clock runs on";
  EXPECT_EQ(brawns().Brawns(), 2);
  // Have() writes only the count and the time, so the first run still counts as not done here and
  // goes ahead.
  EXPECT_TRUE(brawns().FirstRun());
  EXPECT_EQ(brawns().Brawns(), 2) << "a first run without data gives no brawns";
}

TEST_F(BrawnManagerTest, AClockSetBackOrAnUnreadableStoredTimeCountsAsNow) {
  struct Case {
    const char* what;
    std::string stored;
  };
  // The first two lie ahead of the clock, which would make the time away negative; the others
  // cannot be read as a time.
  const Case cases[] = {
      {"set back an hour", DateTime{2026, 12, 23, 13, 0, 0}.ToText()},
      {"set back a year", DateTime{2027, 12, 23, 12, 0, 0}.ToText()},
      {"empty", ""},
      {"not a time", "23/12/2026 12:00:00 PM"},
      {"an impossible date", "2026-02-30T12:00:00"},
  };
  for (const Case& c : cases) {
    Clock::Set(kNoon);
    Keys::Brawns.Set(4);
    Keys::BrawnsTime.Set(c.stored);
    EXPECT_EQ(brawns().RefillTick().seconds, 0) << c.what;
    EXPECT_EQ(brawns().Brawns(), 4) << c.what;
    EXPECT_EQ(Keys::BrawnsTime.Get(), kNoon.ToText()) << c.what << ": the clock starts from now";
    // Only a stored time moved to noon gives this brawn: had 13:00 been left in place, 12:05:01
    // would still come before it and nothing would be due.
    Clock::Advance(301);
    brawns().RefillTick();
    EXPECT_EQ(brawns().Brawns(), 5) << c.what << ": and counts on from there";
  }
}

TEST_F(BrawnManagerTest, ABattleCostsOneBrawnAndNoneIsRefused) {
  Have(1);
  EXPECT_TRUE(brawns().SpendBrawn());
  EXPECT_EQ(brawns().Brawns(), 0);
  EXPECT_FALSE(brawns().SpendBrawn());
  EXPECT_EQ(brawns().Brawns(), 0);
  brawns().AddBrawns(2);
  EXPECT_EQ(brawns().Brawns(), 2);
  brawns().AddCoins(500);
  // One coin more than the 500 held is refused whole; the 300 left after paying 200 shows that the
  // refusal took nothing.
  EXPECT_FALSE(brawns().DelCoins(501));
  EXPECT_TRUE(brawns().DelCoins(200));
  EXPECT_EQ(brawns().Coins(), 300);
}

}  // namespace
