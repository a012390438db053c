// The battle commands' options: the balance table's seeds, and the options
// the autoplay and stress commands take.
#include <gtest/gtest.h>

#include "Options.h"

namespace {

TEST(BattleOptionsTest, BalanceTakesSeedsWithinLimits) {
  app::ParseResult r = app::ParseOptions({"--headless", "--balance"});
  // ASSERT rather than EXPECT: a rejected command line ends the test here, with the parser's
  // message, before its options are read.
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.balance);
  EXPECT_EQ(r.options.seeds, 5);
  r = app::ParseOptions({"--balance", "--seeds", "12"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.seeds, 12);
  // One value below the range, one negative, one just past the top of 1000 and one that is no
  // number. Only the option's name is looked for, so the wording of the message may change.
  for (const char* bad : {"0", "-3", "1001", "two"}) {
    r = app::ParseOptions({"--balance", "--seeds", bad});
    EXPECT_NE(r.error.find("--seeds"), std::string::npos) << bad;
  }
  // An option that ends the line without its value is an error too.
  EXPECT_FALSE(app::ParseOptions({"--seeds"}).error.empty());
}

TEST(BattleOptionsTest, AutoplayAndStressReadTheirNumbers) {
  app::ParseResult r = app::ParseOptions({"--headless", "--autoplay", "--level", "7", "--seed", "3"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.level, 7);
  EXPECT_EQ(r.options.seed, 3u);
  r = app::ParseOptions({"--headless", "--stress", "--frames", "600"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.stress);
  EXPECT_EQ(r.options.frames, 600);
  EXPECT_FALSE(app::ParseOptions({"--level", "0"}).error.empty());
  EXPECT_NE(app::HelpText().find("--balance"), std::string::npos);

  r = app::ParseOptions({"--headless", "--stress", "--enemies", "1200", "--searches", "4"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.enemies, 1200);
  EXPECT_EQ(r.options.searches, 4);
  // Compared whole, unlike the seeds message, so a change of limit or wording in the parser must
  // be repeated here.
  EXPECT_EQ(app::ParseOptions({"--enemies", "0"}).error, "--enemies needs a number of enemies from 1 to 5000, not '0'");
  // Zero searches is allowed, so the first refused value is -1, where for enemies it is 0.
  EXPECT_EQ(app::ParseOptions({"--searches", "-1"}).error,
            "--searches needs a number of searches from 0 to 1000, not '-1'");
  // With no value given, the message drops its "not '...'" ending.
  EXPECT_EQ(app::ParseOptions({"--enemies"}).error, "--enemies needs a number of enemies from 1 to 5000");
  EXPECT_EQ(app::ParseOptions({"--stress", "--turnover", "3"}).options.turnover, 3);
  EXPECT_EQ(app::ParseOptions({"--turnover", "601"}).error,
            "--turnover needs a number of enemies a second from 0 to 600, not '601'");
}

}  // namespace
