/*
 * Checks how command-line arguments become options, by calling the parser directly without
 * starting the game. Each call returns the options together with an error text, and an empty text
 * means the arguments were accepted. The tests go from a full set of valid flags, through refused
 * ones and the exact limits of the numeric options, to the values left when a flag is absent.
 * Calls share no state, so the cases can stand in any order.
 */
#include <gtest/gtest.h>

#include "Options.h"

using app::ParseOptions;

TEST(Options, UnderstandsTheDocumentedFlags) {
  auto r = ParseOptions({"--headless", "--seed", "7", "--data-dir", "/tmp/x", "--lang", "zh", "--seconds", "2.5",
                         "--level", "3", "--autoplay", "--screenshot", "a.png", "--dev"});
  // Fatal, because the fields below mean nothing once parsing has failed.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.lang, "zh");
  EXPECT_DOUBLE_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.level, 3);
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.at, 0) << "a screenshot without --at is taken at once";
  EXPECT_TRUE(r.options.dev);
}

TEST(Options, RejectsWhatItDoesNotUnderstandWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Covers a value outside the known set, a missing value, malformed or out-of-range values and an
  // unknown flag. Only the flag's name is looked for, so the rest of the wording may change
  // freely.
  for (const Case& c : std::vector<Case>{{{"--lang", "fr"}, "--lang"},
                                         {{"--seed"}, "--seed"},
                                         {{"--seed", "x1"}, "--seed"},
                                         {{"--level", "0"}, "--level"},
                                         {{"--seconds", "-1"}, "--seconds"},
                                         {{"--screen", "1440"}, "--screen"},
                                         {{"--screen", "10x10"}, "--screen"},
                                         {{"--screen", "1440x720x2"}, "--screen"},
                                         {{"--bogus"}, "--bogus"}}) {
    auto r = ParseOptions(c.args);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

// Numbers are refused, with the option named and a non-zero exit from main,
// when they are not plain finite numbers inside the option's range: a run must
// never end at once "successfully" on a number it could not use.
TEST(Options, NumbersOutsideTheirRangeOrNotNumbersAtAllAreRefused) {
  struct Case {
    const char* option;
    std::vector<const char*> good, bad;
  };
  // The good and bad lists meet at each limit: 604800 seconds pass and 604801 do not, and the
  // level stops at the largest 32-bit int. Exponents are fine for seconds ("1e3") but not for the
  // whole-number frames ("6e2"). A safe area needs exactly four numbers from 0 to 4096.
  const Case cases[] = {
      {"--seconds", {"0", "2.5", "604800", "1e3"}, {"nan", "NaN", "inf", "-inf", "infinity", "-1", "1e400", "604801",
                                                    "", " 5", "5 ", "+5", "0x10", "3s", "five"}},
      {"--at", {"0", "0.25", "120"}, {"nan", "inf", "-0.5", "1e9", "", "1,5"}},
      {"--seed", {"0", "1", "18446744073709551615"}, {"-1", "18446744073709551616", "1.5", "nan", "", "+3", " 7"}},
      {"--level", {"1", "30", "2147483647"}, {"0", "-1", "2147483648", "1.0", "inf", ""}},
      {"--frames", {"1", "600", "10000000"}, {"0", "-600", "10000001", "6e2", "nan", ""}},
      {"--seeds", {"1", "1000"}, {"0", "1001", "-5", "inf", ""}},
      {"--safe-area", {"0,0,0,0", "0,0,96,0", "4096,1,2,3"},
       {"", "0,0,96", "0,0,96,0,1", "0,-1,0,0", "0,0,4097,0", "a,b,c,d", "0,,0,0", "0,0,0,0,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    for (const char* v : c.good) EXPECT_EQ(ParseOptions({c.option, v}).error, "") << v;
    for (const char* v : c.bad) {
      auto r = ParseOptions({c.option, v});
      EXPECT_NE(r.error.find(c.option), std::string::npos) << "'" << v << "': " << r.error;
      // Holds for the empty value too, which must appear as a pair of quotes with nothing between
      // them.
      EXPECT_NE(r.error.find(std::string("'") + v + "'"), std::string::npos) << "the message quotes what was given";
    }
    auto missing = ParseOptions({c.option});
    EXPECT_NE(missing.error.find(c.option), std::string::npos) << "no value at all";
  }
  // The largest seed is 2^64 - 1, which a double cannot hold exactly, so this fails if the seed is
  // ever parsed by way of one.
  auto r = ParseOptions({"--seconds", "604800", "--seed", "18446744073709551615"});
  EXPECT_DOUBLE_EQ(r.options.seconds, 604800);
  EXPECT_EQ(r.options.seed, 18446744073709551615ull);
}

TEST(Options, TheStartupRoadAndTheScreenSize) {
  auto r = ParseOptions({"--headless", "--startup", "--screen", "1024x768"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.startup);
  EXPECT_EQ(r.options.screenWidth, 1024);
  EXPECT_EQ(r.options.screenHeight, 768);
  EXPECT_FALSE(ParseOptions({}).options.startup);
  auto notch = ParseOptions({"--safe-area", "0,0,96,0"});
  // Fatal, since the next line reads through the optional.
  ASSERT_TRUE(notch.options.safeArea.has_value());
  EXPECT_EQ(*notch.options.safeArea, (std::vector<int>{0, 0, 96, 0}));
  // Without the flag the optional stays empty instead of holding four zeros.
  EXPECT_FALSE(ParseOptions({}).options.safeArea.has_value());
}
