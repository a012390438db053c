// The engine's stand-in host: rules by message name over what it can do (a
// video with named answers, toasts, a quit confirmation, answers, keys). The
// game's own vocabulary is tested with the game (tests/host/StandInHostTest).
#include "platform/host/DesktopHost.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostSystem.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

using host_test::Heard;
using host_test::Recorder;

class DesktopHostTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Key state is static and outlives a single test, so it is reset both before and after.
    Input::Reset();
    DesktopHostSettings s;
    // The run lengths in the video tests are chosen around these three seconds.
    s.videoSeconds = 3;
    auto channel = std::make_unique<DesktopHost>(s);
    host = channel.get();
    engine->AddSystem<HostSystem>(std::move(channel));
    receiver = Recorder::Make("Receiver");
    // The reply target is given by name, so this text must match the name the Recorder was made
    // with.
    Host::SetReplyTarget("Receiver");
  }
  void TearDown() override {
    Input::Reset();
    EngineTest::TearDown();
  }
  // Answers posted this frame arrive in the next.
  std::vector<Heard> AnswersAfter(float seconds) {
    // Earlier answers are dropped first, so the result holds only what arrived during this run and
    // the one extra frame.
    receiver->heard.clear();
    Run(seconds);
    Frame();
    return receiver->heard;
  }
  // The two endings carry different names and texts, so a test can tell from the answer alone
  // whether the video was watched or skipped.
  DesktopHost::VideoRequest Video(std::string placement) {
    return {"showVideo", std::move(placement), {"videoDone", "yes"}, {"videoGone", "no"}};
  }

  DesktopHost* host = nullptr;
  Recorder* receiver = nullptr;
};

TEST_F(DesktopHostTest, MessagesAreLoggedAndRunTheirRuleWithTheirText) {
  std::vector<std::string> heard;
  host->On("ping", [&](std::string_view text) { heard.emplace_back(text); });
  host->On("echo", [&](std::string_view text) { host->Answer("pong", text); });
  host->Send("ping", "one");
  // If the first rule were still active, the second ping would add a plain "two" as well and the
  // list would have three entries.
  host->On("ping", [&](std::string_view text) { heard.push_back("again " + std::string(text)); });
  host->Send("ping", "two");
  host->Send("unknown", "101");
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "again two"})) << "a later rule replaces the earlier";
  EXPECT_TRUE(Log::Contains("desktop host: ping (one)"));
  EXPECT_TRUE(Log::Contains("desktop host: unknown (101)")) << "a message without a rule is only logged";

  host->Send("echo", "hello");
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"pong", "hello"}}));
  // Neither logging nor answering may open an overlay as a side effect.
  EXPECT_FALSE(host->video());
  EXPECT_TRUE(host->toasts().empty());
}

TEST_F(DesktopHostTest, AVideoAnswersWithTheCallbacksItWasGiven) {
  host->ShowVideo(Video("Coins"));
  ASSERT_TRUE(host->video());
  EXPECT_EQ(host->video()->placement, "Coins");
  // 2.5 seconds stay short of the three-second countdown; the 0.6 that follow bring the total past
  // 3 and release the answer.
  EXPECT_TRUE(AnswersAfter(2.5f).empty());
  EXPECT_EQ(AnswersAfter(0.6f), (std::vector<Heard>{{"videoDone", "yes"}}));
  EXPECT_TRUE(Log::Contains("desktop host: video Coins watched"));
  EXPECT_FALSE(host->video());

  host->ShowVideo(Video("Brawns"));
  Run(2);
  host->ShowVideo(Video("Again"));
  // Two seconds before the new request and two after make four, so a countdown that had carried on
  // would have answered by now. The empty list also shows that the replaced video sends no answer
  // of its own.
  EXPECT_TRUE(AnswersAfter(2).empty()) << "a new request starts the countdown again";
  Input::SimulateKeyDown(KeyCode::Escape);
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"videoGone", "no"}}));
  Input::SimulateKeyUp(KeyCode::Escape);
  EXPECT_TRUE(Log::Contains("desktop host: video Again skipped"));

  host->ShowVideo(Video("Press"));
  // Press reports whether it hit something, and the same point is tried again below once the video
  // is gone.
  EXPECT_TRUE(host->Press(host->SkipRect().center()));
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"videoGone", "no"}}));
  EXPECT_FALSE(host->Press(host->SkipRect().center())) << "no video, nothing to press";
}

TEST_F(DesktopHostTest, TheBackKeyIsTheHostsWhileAnOverlayIsOpenAndInTheFrameItClosesOne) {
  EXPECT_FALSE(host->holdsBackKey());
  host->ShowVideo(Video("Coins"));
  EXPECT_TRUE(host->holdsBackKey());
  Input::SimulateKeyDown(KeyCode::Escape);
  Frame();
  EXPECT_FALSE(host->video());
  EXPECT_TRUE(host->holdsBackKey()) << "the Escape that skipped the video is not the game's";
  Input::SimulateKeyUp(KeyCode::Escape);
  // The hold outlasts the overlay by that one frame only; with nothing open in the next frame, the
  // key belongs to the game again.
  Frame();
  EXPECT_FALSE(host->holdsBackKey());
  host->AskQuit();
  // The quit confirmation claims the key just as a video does.
  EXPECT_TRUE(host->holdsBackKey());
}

TEST_F(DesktopHostTest, ToastsGoAfterTheirTimeAndABurstKeepsTheNewest) {
  host->ShowToast("first");
  ASSERT_EQ(host->toasts().size(), 1u);
  Run(3);
  EXPECT_TRUE(host->toasts().empty());
  // No frame runs between these calls, so no toast can expire. Only dropping the older ones can
  // bring ten down to four or fewer, and the last one added must survive.
  for (int i = 0; i < 10; ++i) host->ShowToast(std::to_string(i));
  EXPECT_LE(host->toasts().size(), 4u);
  EXPECT_EQ(host->toasts().back().text, "9");
}

TEST_F(DesktopHostTest, KeysRunTheirActionAndTheQuitConfirmationQuitsOnYesOnly) {
  int pressed = 0;
  host->OnKey(KeyCode::F9, [&] { ++pressed; });
  Input::SimulateKeyDown(KeyCode::F9);
  // The key stays down over both frames, so an action that ran for a held key would count 2.
  Frame();
  Frame();
  EXPECT_EQ(pressed, 1) << "once per press";
  Input::SimulateKeyUp(KeyCode::F9);

  host->AskQuit();
  ASSERT_TRUE(host->quitAsked());
  Input::SimulateKeyDown(KeyCode::N);
  Frame();
  // Answering no closes the confirmation and must leave the engine running.
  EXPECT_FALSE(host->quitAsked());
  EXPECT_FALSE(engine->quitRequested());
  Input::SimulateKeyUp(KeyCode::N);

  host->AskQuit();
  EXPECT_FALSE(host->Press({1, 1})) << "a press beside the buttons does nothing";
  // This press still finds the yes button, which shows that the miss before it left the
  // confirmation open. The quit request is expected at once, without another frame.
  EXPECT_TRUE(host->Press(host->QuitYesRect().center()));
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_TRUE(Log::Contains("desktop host: the player quits"));
}

}  // namespace
}  // namespace platform
