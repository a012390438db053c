// The phone host's JNI code, run against a fake Java VM: what reaches the
// activity, how texts cross, what is freed, what a Java exception does, and
// how answers from the host's threads reach the game.
#include <gtest/gtest.h>

#ifdef FD_JNI_HOST
#include <thread>

#include "FakeJvm.h"
#include "HostMessages.h"
#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/host/AndroidHost.h"
#include "platform/host/Host.h"
#include "platform/host/HostSystem.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

extern "C" {
JNIEXPORT void JNICALL Java_platform_host_HostBridge_nativeInit(JNIEnv* env, jclass, jclass playerClass);
JNIEXPORT void JNICALL Java_platform_host_HostBridge_nativeSendMessage(JNIEnv* env, jclass, jstring target,
                                                                      jstring method, jstring text);
JNIEXPORT void JNICALL Java_platform_host_HostBridge_nativeSetSafeArea(JNIEnv* env, jclass, jint left, jint top,
                                                                      jint right, jint bottom);
}

namespace platform {
namespace {

using fake_jvm::FakeJvm;
using host_test::Heard;
using host_test::Recorder;

constexpr const char* kStringMethod = "(Ljava/lang/String;)V";

class AndroidHostTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Host::ClearPending();
  }
  void TearDown() override {
    Java_platform_host_HostBridge_nativeInit(jvm.env(), nullptr, nullptr);  // the bridge lets go of the class
    Host::ClearPending();
    EngineTest::TearDown();  // and a host the engine holds goes with it
    EXPECT_EQ(jvm.liveGlobals(), 0) << "every global reference is freed once host and bridge let go";
    EXPECT_EQ(jvm.faults(), std::vector<std::string>{});
  }
  // The host as the port makes it: HostBridge.init from Java, then FromBridge.
  std::unique_ptr<AndroidHost> Bridged() {
    Java_platform_host_HostBridge_nativeInit(jvm.env(), nullptr, jvm.playerClass());
    return AndroidHost::FromBridge();
  }
  // One answer as the Java side sends it: the strings are the caller's local
  // references, freed when the native method returns.
  void Answer(std::u16string_view object, std::u16string_view method, std::u16string_view text) {
    jstring o = jvm.Argument(object), m = jvm.Argument(method), t = jvm.Argument(text);
    Java_platform_host_HostBridge_nativeSendMessage(jvm.env(), nullptr, o, m, t);
    jvm.ReleaseArgument(o), jvm.ReleaseArgument(m), jvm.ReleaseArgument(t);
  }

  FakeJvm jvm;
};

TEST_F(AndroidHostTest, EveryMessageReachesTheActivityMethodOfItsNameAndFreesWhatItMade) {
  for (std::string_view name : host_test::kGameMessages) jvm.Declare(std::string(name));
  auto host = Bridged();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->kind(), "android");
  const int globalsWithHost = jvm.liveGlobals();

  for (std::string_view name : host_test::kGameMessages) host->Send(name, "0_100");
  const auto calls = jvm.calls();
  ASSERT_EQ(calls.size(), host_test::kGameMessages.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].method, host_test::kGameMessages[i]);
    EXPECT_EQ(calls[i].signature, kStringMethod);
    EXPECT_EQ(calls[i].argument, u"0_100");
  }
  // The activity, its class and the string, for every message: the game thread
  // never returns to Java, so nothing frees them for it.
  EXPECT_EQ(jvm.localsMade(), 3 * static_cast<int>(calls.size()));
  EXPECT_EQ(jvm.liveLocals(), 0);
  EXPECT_EQ(jvm.liveGlobals(), globalsWithHost);
  host.reset();
  EXPECT_EQ(jvm.liveGlobals(), globalsWithHost - 1) << "the host frees its own hold on the player class";
}

TEST_F(AndroidHostTest, AMethodIsFoundOnlyByItsExactNameAndSignature) {
  jvm.Declare("ADShowVideo", "(I)V");
  jvm.Declare("adshowvideo");
  auto host = Bridged();
  Log::ClearLines();
  host->Send("ADShowVideo", "Coins");
  EXPECT_TRUE(jvm.calls().empty());
  EXPECT_FALSE(jvm.exceptionPending()) << "the failed lookup's NoSuchMethodError is cleared";
  EXPECT_TRUE(Log::Contains("android host: the activity has no method ADShowVideo(String)"));
  EXPECT_EQ(jvm.liveLocals(), 0);
}

TEST_F(AndroidHostTest, TextsCrossAsUtf16BothWays) {
  jvm.Declare("ADShowAlert");
  engine->AddSystem<HostSystem>(Bridged());
  Recorder* r = Recorder::Make("ClientIdeMessage");
  // Game to Java: Chinese, an emoji (a surrogate pair), and ill-formed UTF-8
  // (a stray continuation byte, a cut sequence, an encoded surrogate), each bad
  // sequence one U+FFFD.
  struct Out {
    std::string utf8;
    std::u16string utf16;
  };
  const Out outs[] = {
      {"金币不足", u"金币不足"},
      {"\xF0\x9F\x8E\x81 x2", u"\U0001F381 x2"},
      {"a\x80z", u"a\uFFFDz"},
      {"\xE9\x87", u"\uFFFD\uFFFD"},
      {"\xED\xA0\x80!", u"\uFFFD\uFFFD\uFFFD!"},
      {"", u""},
  };
  for (const Out& o : outs) Host::Send("ADShowAlert", o.utf8);
  const auto calls = jvm.calls();
  ASSERT_EQ(calls.size(), std::size(outs));
  for (size_t i = 0; i < std::size(outs); ++i) EXPECT_EQ(calls[i].argument, outs[i].utf16) << "case " << i;

  // Java to game: the same, and a lone surrogate from Java becomes U+FFFD.
  Answer(u"ClientIdeMessage", u"callYSVal", u"隐私政策 \U0001F512");
  Answer(u"ClientIdeMessage", u"callMsg", std::u16string(u"ok") + char16_t(0xD83D));
  Answer(u"ClientIdeMessage", u"callFail", std::u16string(1, char16_t(0xDC00)) + u"x");
  Answer(u"ClientIdeMessage", u"callChannel", u"");
  Frame();
  EXPECT_EQ(r->heard, (std::vector<Heard>{{"callYSVal", "隐私政策 \xF0\x9F\x94\x92"},
                                         {"callMsg", "ok\xEF\xBF\xBD"},
                                         {"callFail", "\xEF\xBF\xBDx"},
                                         {"callChannel", ""}}));
  EXPECT_EQ(jvm.liveLocals(), 0);
}

TEST_F(AndroidHostTest, AJavaExceptionIsClearedAndLoggedAndTheNextMessageStillGoes) {
  jvm.Declare("ADShowQuit");
  jvm.Declare("onReady");
  jvm.ThrowFrom("ADShowQuit");
  auto host = Bridged();
  Log::ClearLines();
  host->Send("ADShowQuit", "");
  EXPECT_FALSE(jvm.exceptionPending());
  EXPECT_EQ(jvm.exceptionsCleared(), 1);
  EXPECT_EQ(jvm.exceptionsDescribed(), 1) << "the Java trace goes to the device log";
  EXPECT_TRUE(Log::Contains("android host: ADShowQuit threw"));
  EXPECT_EQ(jvm.liveLocals(), 0) << "a throwing method frees its string too";

  host->Send("onReady", "");
  ASSERT_EQ(jvm.calls().size(), 2u);
  EXPECT_EQ(jvm.calls()[1].method, "onReady");
}

TEST_F(AndroidHostTest, WithoutAJavaSideNothingIsCalledAndOneLineSaysWhy) {
  // Nothing from Java yet: no host to install.
  EXPECT_EQ(AndroidHost::FromBridge(), nullptr);

  // No activity in the field (before onCreate, after onDestroy).
  jvm.Declare("onReady");
  auto host = Bridged();
  jvm.SetActivity(false);
  Log::ClearLines();
  host->Send("onReady", "");
  EXPECT_TRUE(Log::Contains("android host: no current activity, onReady not sent"));

  // A player class without the field: the host says so once and sends nothing.
  Log::ClearLines();
  AndroidHost wrongClass(jvm.vm(), jvm.otherClass());
  EXPECT_TRUE(Log::Contains("the player class has no static Activity currentActivity"));
  EXPECT_FALSE(jvm.exceptionPending());
  jvm.SetActivity(true);
  wrongClass.Send("onReady", "");
  EXPECT_TRUE(Log::Contains("android host: no Java side, onReady not sent"));
  EXPECT_TRUE(jvm.calls().empty());
  EXPECT_EQ(jvm.liveLocals(), 0);
}

TEST_F(AndroidHostTest, ANewInitReplacesThePlayerClassWithoutLeakingIt) {
  Java_platform_host_HostBridge_nativeInit(jvm.env(), nullptr, jvm.playerClass());
  Java_platform_host_HostBridge_nativeInit(jvm.env(), nullptr, jvm.playerClass());
  EXPECT_EQ(jvm.liveGlobals(), 1);
}

TEST_F(AndroidHostTest, TheGameThreadIsAttachedWhenItIsNot) {
  jvm.Declare("onReady");
  auto host = Bridged();
  std::thread game([&] { host->Send("onReady", "x"); });
  game.join();
  ASSERT_EQ(jvm.calls().size(), 1u);
  EXPECT_TRUE(jvm.attached(jvm.calls()[0].thread));
}

TEST_F(AndroidHostTest, AnswersFromOtherThreadsArriveOnTheGameThreadBetweenFrames) {
  engine->AddSystem<HostSystem>(Bridged());
  Recorder* r = Recorder::Make("ClientIdeMessage");
  std::vector<std::thread::id> heardOn;
  r->onMessage = [&](std::string_view, std::string_view) { heardOn.push_back(std::this_thread::get_id()); };

  // The host answers from its UI thread and from an SDK thread at once.
  auto answerFrom = [&](std::u16string method, int count) {
    return std::thread([this, method, count] {
      for (int i = 0; i < count; ++i) Answer(u"ClientIdeMessage", method, std::u16string(1, char16_t(u'0' + i)));
    });
  };
  std::thread ui = answerFrom(u"callMsg", 5);
  std::thread sdk = answerFrom(u"callChannel", 5);
  ui.join();
  sdk.join();
  EXPECT_TRUE(r->heard.empty()) << "nothing runs until the game's next frame";

  Frame();
  ASSERT_EQ(r->heard.size(), 10u);
  for (std::thread::id id : heardOn) EXPECT_EQ(id, std::this_thread::get_id());
  // Each thread's answers keep their order.
  std::string msgs, channels;
  for (const Heard& h : r->heard) (h.method == "callMsg" ? msgs : channels) += h.text;
  EXPECT_EQ(msgs, "01234");
  EXPECT_EQ(channels, "01234");
  EXPECT_EQ(jvm.liveLocals(), 0);
}

TEST_F(AndroidHostTest, AnActivityThatAnswersInsideTheCallIsHeardNextFrame) {
  // As the activity's onChannelInfo does: the answer re-enters native code
  // while the game's Send is still on the stack.
  jvm.Declare("onChannelInfo");
  jvm.onCall = [this](const fake_jvm::Call&) { Answer(u"ClientIdeMessage", u"callChannel", u"{\"platform\":\"Android\"}"); };
  engine->AddSystem<HostSystem>(Bridged());
  Recorder* r = Recorder::Make("ClientIdeMessage");
  Host::Send("onChannelInfo", "");
  EXPECT_TRUE(r->heard.empty());
  Frame();
  EXPECT_EQ(r->heard, (std::vector<Heard>{{"callChannel", "{\"platform\":\"Android\"}"}}));
  EXPECT_EQ(jvm.liveLocals(), 0);
}

// The activity reports the safe area from its UI thread, before the game's
// first frame and again on every new layout (the phone turned over): the
// screen takes the newest between frames, and a negative inset counts as 0.
TEST_F(AndroidHostTest, TheSafeAreaTheActivityReportsReachesTheScreenBetweenFrames) {
  Java_platform_host_HostBridge_nativeSetSafeArea(jvm.env(), nullptr, 0, 0, 96, 0);  // before the game runs
  engine->AddSystem<HostSystem>(Bridged());
  EXPECT_EQ(Screen::safeArea(), Screen::Insets{});
  Frame();
  EXPECT_EQ(Screen::safeArea(), (Screen::Insets{0, 0, 96, 0}));
  std::thread ui([this] {
    Java_platform_host_HostBridge_nativeSetSafeArea(jvm.env(), nullptr, 96, 0, 0, 0);  // turned over
    Java_platform_host_HostBridge_nativeSetSafeArea(jvm.env(), nullptr, 88, -3, 0, 24);
  });
  ui.join();
  EXPECT_EQ(Screen::safeArea(), (Screen::Insets{0, 0, 96, 0})) << "not in the middle of a frame";
  Frame();
  EXPECT_EQ(Screen::safeArea(), (Screen::Insets{88, 0, 0, 24}));
  EXPECT_EQ(Log::Count("android host: safe area"), 2u);
  Frame();
  EXPECT_EQ(Log::Count("android host: safe area"), 2u) << "nothing new, nothing said";
  Java_platform_host_HostBridge_nativeSetSafeArea(jvm.env(), nullptr, 0, 0, 0, 0);  // the next test starts clear
}

TEST_F(AndroidHostTest, AnAnswerTooLongForTheQueueIsDroppedWithALine) {
  Recorder* r = Recorder::Make("ClientIdeMessage");
  Log::ClearLines();
  Answer(u"ClientIdeMessage", u"callNaviteData", std::u16string(Host::kMaxTextBytes + 1, u'a'));
  Frame();
  EXPECT_TRUE(r->heard.empty());
  EXPECT_TRUE(Log::Contains("android host: an answer too long to take was dropped"));
}

}  // namespace
}  // namespace platform

#else
TEST(AndroidHostJni, NeedsAJdk) {
  GTEST_SKIP() << "no JDK's jni.h at configure time: the phone host's JNI code is not built or tested "
                  "(tools/install-deps.sh installs default-jdk-headless)";
}
#endif  // FD_JNI_HOST
