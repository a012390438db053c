#include <gtest/gtest.h>

#include "Options.h"

using app::ParseOptions;

TEST(Options, UnderstandsTheDocumentedFlags) {
  auto r = ParseOptions({"--headless", "--seed", "7", "--data-dir", "/tmp/x", "--lang", "zh", "--seconds", "2.5",
                         "--level", "3", "--autoplay", "--screenshot", "a.png", "--dev"});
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

TEST(Options, TheStartupRoadAndTheScreenSize) {
  auto r = ParseOptions({"--headless", "--startup", "--screen", "1024x768"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.startup);
  EXPECT_EQ(r.options.screenWidth, 1024);
  EXPECT_EQ(r.options.screenHeight, 768);
  EXPECT_FALSE(ParseOptions({}).options.startup);
}
