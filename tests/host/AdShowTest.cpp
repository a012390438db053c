/*
 * Calls the functions of AdShow and compares the messages that reached the host with the expected
 * names and texts, in order. TakeSent() hands over what was sent since the last call, so each
 * check sees only its own messages. Where a reply matters, Answer() plays the host's part, and the
 * tests check that callbacks stay silent until then. Day counting and the choice of language are
 * checked directly through return values.
 */
#include "host/AdShow.h"

#include <gtest/gtest.h>

#include <functional>

#include "HostFixture.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using platform::DateTime;
using platform::SentMessage;

class AdShowTest : public host_test::HostGameTest {
 protected:
  // The start-up message is taken out here, or it would appear in the first comparison of each
  // test.
  void SetUp() override {
    HostGameTest::SetUp();
    TakeSent();  // onReady
  }
};

TEST_F(AdShowTest, EachPlacementSendsItsMessage) {
  struct Case {
    const char* what;
    void (*call)();
    std::vector<SentMessage> sent;
  };
  // Whole lists are compared, so an extra, missing or reordered message fails too; AdPause, for
  // one, must send its native ad before the interstitial.
  const Case cases[] = {
      {"AdCom", AdShow::AdCom, {{"ADShowNative", "101"}}},
      {"AdPause", AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
      {"AdLoad", AdShow::AdLoad, {{"ADShowNative", "102"}}},
      {"AdLoadEnd", AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
      {"AdWin", AdShow::AdWin, {{"TestADShowNative", "103"}}},
      {"AdLost", AdShow::AdLost, {{"TestADShowNative", "104"}}},
      {"AdLevelChoose", AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
      {"AdHome", AdShow::AdHome, {{"ADShowNative", "106"}}},
      {"AdOther", AdShow::AdOther, {{"ADShowNative", "107"}}},
      {"AdInGame", AdShow::AdInGame, {{"ADShowNative", "108"}}},
      {"AdInGamePause", AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
      {"AdStartToGame", AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
      {"AdQuit", AdShow::AdQuit, {{"ADShowQuit", ""}}},
      {"AdLogout", AdShow::AdLogout, {{"onLogout", ""}}},
      {"AdYscl", AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
      {"AdMore", AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
  };
  for (const auto& c : cases) {
    c.call();
    EXPECT_EQ(TakeSent(), c.sent) << c.what;
  }
}

TEST_F(AdShowTest, AlertsAndTextsFollowTheLanguage) {
  AdShow::AdAlert("解锁成功", " Unlocked for successfully");
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"ADShowAlert", " Unlocked for successfully"}}))
      << "the leading space is part of the text";
  EXPECT_EQ(AdShow::AdFanYi("客服邮箱:", "Email:"), "Email:");

  // The same calls are repeated after the switch, which shows that the language is looked up at
  // each call.
  LanguageManager::mLanguage = Language::Chinese;
  AdShow::AdAlert("解锁成功", " Unlocked for successfully");
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"ADShowAlert", "解锁成功"}}));
  EXPECT_EQ(AdShow::AdFanYi("客服邮箱:", "Email:"), "客服邮箱:");
}

// The time of day must not count: 23:59 to 00:01 is one day although two minutes pass, and 00:00
// to 23:59:59 is none. A start later than the end gives a negative number, such as -18 from 10
// January back to 23 December.
TEST_F(AdShowTest, DayDifferenceCountsCalendarDays) {
  struct Case {
    DateTime start, end;
    int days;
  };
  const Case cases[] = {
      {{2026, 12, 23, 23, 59, 0}, {2026, 12, 24, 0, 1, 0}, 1},  // two minutes, across midnight
      {{2026, 12, 23, 0, 0, 0}, {2026, 12, 23, 23, 59, 59}, 0},  // within one day
      {{2026, 12, 31, 12, 0, 0}, {2027, 1, 2, 1, 0, 0}, 2},      // across the new year
      {{2028, 2, 28, 8, 0, 0}, {2028, 3, 1, 8, 0, 0}, 2},        // a leap day between
      {{2026, 12, 24, 0, 1, 0}, {2026, 12, 23, 23, 59, 0}, -1},  // backwards
      {{2027, 1, 10, 0, 0, 0}, {2026, 12, 23, 0, 0, 0}, -18},
  };
  for (const auto& c : cases) EXPECT_EQ(AdShow::AdDayDiff(c.start, c.end), c.days) << c.start.ToText();
  // The log line names the end date before the start date; this one comes from the first case.
  EXPECT_TRUE(platform::Log::Contains("2026-12-24-2026-12-23=1"));
}

TEST_F(AdShowTest, QuitFromRunsTheGamesOwnDialogOnlyWhenTheChannelAllowsIt) {
  struct Case {
    const char* info;
    bool dialog;
    std::vector<SentMessage> after;
  };
  const Case cases[] = {
      {R"({"showExit":true})", true, {}},
      {R"({"showExit":false})", false, {{"ADShowQuit", ""}}},
      {"", false, {{"ADShowQuit", ""}}},  // the defaults: the host's quit flow
  };
  for (const auto& c : cases) {
    int dialogs = 0;
    // Only asks for the channel info. The decision is made when the answer arrives, which happens
    // within this pass, while the captured counter is still alive.
    AdShow::AdQuitFrom([&] { ++dialogs; });
    EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"onChannelInfo", ""}})) << c.info;
    EXPECT_EQ(dialogs, 0) << "nothing before the answer";
    Answer("callChannel", c.info);
    EXPECT_EQ(dialogs, c.dialog ? 1 : 0) << c.info;
    EXPECT_EQ(TakeSent(), c.after) << c.info;
  }
}

TEST_F(AdShowTest, ARewardedVideoUsesTheTestFormAndHearsOnlyTheAnswer) {
  // A list rather than a flag, so that an early or repeated callback would show up as an extra
  // entry.
  std::vector<bool> heard;
  AdShow::RewardedVideo(VideoPlacement::unlockSkin, [&](bool ok) { heard.push_back(ok); });
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"TestADShowVideo", "unlockSkin"}}));
  Frame();
  EXPECT_TRUE(heard.empty()) << "nothing happens while the video runs";
  Answer("callMsg", "1");
  EXPECT_EQ(heard, std::vector<bool>{true});
}

}  // namespace
}  // namespace game
