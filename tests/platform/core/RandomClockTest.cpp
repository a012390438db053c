/*
 * Checks the seeded random numbers, the reading and writing of dates, and the log's rule of one
 * line per entry. Random, Clock and Log keep their state for the whole process and no fixture
 * resets it here, so each test that depends on that state sets it first: a seed, a fixed time or
 * an emptied log.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace platform;

TEST(Random, RangesFollowTheEngineRulesAndReplayFromASeed) {
  Random::InitState(42);
  bool sawMin = false, sawMaxMinusOne = false;
  // So many draws over just four integers make it practically certain that both ends, 3 and 6,
  // turn up. The float range may also return its upper bound.
  for (int i = 0; i < 10000; ++i) {
    int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7) << "the integer range excludes its upper bound";
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    float f = Random::Range(18.0f, 22.0f);
    ASSERT_GE(f, 18.0f);
    ASSERT_LE(f, 22.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(9);
  float a = Random::Value();
  int b = Random::Range(0, 1000);
  // The same seed repeats the sequence only if the draws are made in the same order, so they are
  // repeated exactly as above.
  Random::InitState(9);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(Clock, DateTextsReadBackAndBadTextsAreAbsent) {
  DateTime t{2026, 2, 28, 23, 59, 30};
  auto back = DateTime::Parse(t.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  // 31 seconds cross midnight and the end of the month at once; 2026 has no February 29, so the
  // next day is March 1.
  EXPECT_EQ(t.AddSeconds(31).ToText(), "2026-03-01T00:00:01");
  EXPECT_EQ(DateTime::Parse("2024-02-29")->ToShortDate(), "2024-02-29");
  for (const char* bad : {"", "garbage", "2023-02-29", "2026-13-01T00:00:00", "2026-01-01T24:00:00",
                          "2026-1-1", "2026-01-01T00:00:0x"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  EXPECT_EQ(TimeSpan::Between({2026, 12, 23, 23, 0, 0}, {2026, 12, 24, 1, 0, 0}).TotalHours(), 2.0);
  EXPECT_EQ((DateTime{2026, 12, 23}).DayOfWeek(), 3);  // a Wednesday
  Clock::Set(t);
  Clock::Advance(60);
  EXPECT_EQ(Clock::Now(), t.AddSeconds(60));
  // The clock is shared, so a fixed time left here would reach the tests that run after this one.
  Clock::UseSystem();
}

// A slash date that begins with the year reads year, month, day; one that ends with it reads
// month, day, year. In the twelve-hour forms 9 PM becomes 21 and 12 AM becomes 0.
TEST(Clock, StoredDatesReadInTheCultureFormsAPhoneWrites) {
  const std::pair<const char*, DateTime> readable[] = {
      {"2026-12-23", {2026, 12, 23}},
      {"2026-12-23T18:05:00", {2026, 12, 23, 18, 5, 0}},
      {"2026/12/23", {2026, 12, 23}},
      {"2026/1/5", {2026, 1, 5}},
      {"2026/1/5 9:07:03", {2026, 1, 5, 9, 7, 3}},
      {"12/23/2026", {2026, 12, 23}},
      {"1/5/2026 9:07:03 PM", {2026, 1, 5, 21, 7, 3}},
      {"1/5/2026 12:00 AM", {2026, 1, 5, 0, 0, 0}},
  };
  for (const auto& [text, when] : readable) {
    SCOPED_TRACE(text);
    const std::optional<DateTime> got = DateTime::ParseStored(text);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, when);
  }
  // "23/12/2026" is refused rather than read with the day first, since 23 is no month. Short or
  // overlong years, a stray blank or a sign, and 13 with PM are refused too.
  for (const char* bad : {"", "23/12/2026", "2026/13/01", "2/30/2026", "12/23/26", "12/23/2026 13:00 PM",
                          "2026/12/23 24:00", "2026/12/23T09:30", "20261/1/1", "1/1/2026 ", "+1/1/2026"}) {
    EXPECT_FALSE(DateTime::ParseStored(bad)) << bad;
  }
  EXPECT_FALSE(DateTime::Parse("2026/12/23")) << "scripts and the game's own texts stay ISO";
}

TEST(Log, EveryLineIsOneLine) {
  platform::Log::SetConsole(false);
  platform::Log::ClearLines();
  // Each break, "\r\n" counting as one, turns into "; ", while blanks before a break and empty
  // lines at the end disappear.
  platform::Log::Warning("checker says:\n*** in database main ***\r\nPage 4: bad  \n\n");
  platform::Log::Info("plain");
  auto lines = platform::Log::Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "checker says:; *** in database main ***; Page 4: bad");
  EXPECT_EQ(lines[1].text, "plain");
}
