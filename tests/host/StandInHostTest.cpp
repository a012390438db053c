// The stand-in host speaking this game's messages: every flow the phone's host
// app has, played on the desktop.
#include "host/StandInHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/host/Recorder.h"
#include "platform/host/Host.h"
#include "platform/host/HostJson.h"
#include "platform/host/HostSystem.h"
#include "platform/input/Input.h"
#include "platform/net/PictureDownloader.h"
#include "support/PictureServer.h"
#include "support/TestEngine.h"

namespace game {
namespace {

using namespace platform;
using host_test::Heard;
using host_test::Recorder;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class StandInHostTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Key states are shared between tests, and a key left down by one of them, such as F9, must
    // not act in the next.
    Input::Reset();
    dataDir = fs::temp_directory_path() /
              ("fd-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short may have left its folder, and the first-run test needs it to be
    // absent.
    fs::remove_all(dataDir);
    Install({});
    receiver = Recorder::Make("Receiver");
    Host::SetReplyTarget("Receiver");
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dataDir);
  }
  // Replaces the folder and sets videos to 3 seconds, the length the timings below count on.
  // Called again, it swaps the channel inside the existing HostSystem, as if the host had been
  // restarted on the same folder.
  void Install(StandInHostSettings s) {
    s.dataDir = dataDir;
    s.videoSeconds = 3;
    auto channel = std::make_unique<StandInHost>(s);
    host = channel.get();
    if (system)
      system->SetChannel(std::move(channel));
    else
      system = engine->AddSystem<HostSystem>(std::move(channel));
  }
  // Answers posted this frame arrive in the next.
  std::vector<Heard> AnswersAfter(float seconds) {
    // Earlier answers are dropped, so the result covers this span alone; the extra Frame brings in
    // what the last one posted.
    receiver->heard.clear();
    Run(seconds);
    Frame();
    return receiver->heard;
  }

  fs::path dataDir;
  StandInHost* host = nullptr;
  HostSystem* system = nullptr;
  Recorder* receiver = nullptr;
};

TEST_F(StandInHostTest, FirstRunWritesTheChannelFileAndAnswersFromIt) {
  const fs::path file = dataDir / "host-channel.json";
  ASSERT_TRUE(fs::exists(file));
  auto doc = HostJson::Parse(ReadAll(file));
  ASSERT_TRUE(doc && doc->is_object());
  for (const char* key : {"moreGames", "ysclBtn", "showMail", "showAdIcon", "showLogout", "showExit"})
    EXPECT_EQ((*doc)[key], true) << key;
  EXPECT_EQ((*doc)["mail"], "support@example.com");

  // The player's own edit is what answers, and a second start keeps it.
  std::ofstream(file) << R"({"channelName":"oppo","showExit":false})";
  // A new host on the same folder finds the file and leaves it; the answer is its text unchanged,
  // with no defaults filled in for absent keys.
  Install({});
  Host::Send("onChannelInfo", "");
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"callChannel", R"({"channelName":"oppo","showExit":false})"}}));
}

TEST_F(StandInHostTest, ABrokenChannelFileIsKeptAndTheDefaultsAnswer) {
  const fs::path file = dataDir / "host-channel.json";
  // Changed under the running host, without a new Install: the file is read when the question
  // comes.
  std::ofstream(file) << "{\"showExit\": tru";
  Host::Send("onChannelInfo", "");
  auto answers = AnswersAfter(0);
  ASSERT_EQ(answers.size(), 1u);
  auto doc = HostJson::Parse(answers[0].text);
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["showExit"], true);
  EXPECT_TRUE(Log::Contains("is not a JSON object"));
  EXPECT_EQ(ReadAll(file), "{\"showExit\": tru") << "the player's file is never overwritten";
}

TEST_F(StandInHostTest, AVideoWatchedToTheEndSucceedsAndASkippedOneFails) {
  Host::Send("TestADShowVideo", "Coins");
  ASSERT_TRUE(host->video());
  EXPECT_EQ(host->video()->placement, "Coins");
  // 2.5 of 3 seconds is too early; the 0.6 that follow bring it to 3.1.
  EXPECT_TRUE(AnswersAfter(2.5f).empty());
  EXPECT_EQ(AnswersAfter(0.6f), (std::vector<Heard>{{"callMsg", "ok"}}));
  EXPECT_FALSE(host->video());

  Host::Send("ADShowVideo", "Lucky bag rain");
  Run(1);
  Input::SimulateKeyDown(KeyCode::Escape);
  EXPECT_EQ(AnswersAfter(0.1f), (std::vector<Heard>{{"callFail", "skipped"}}));
  Input::SimulateKeyUp(KeyCode::Escape);

  Host::Send("TestADShowVideo", "buy");
  // Press reports whether it hit something, so the same point gives false once the video is gone.
  EXPECT_TRUE(host->Press(host->SkipRect().center()));
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"callFail", "skipped"}}));
  EXPECT_FALSE(host->Press(host->SkipRect().center())) << "no video, nothing to press";
}

TEST_F(StandInHostTest, ASecondVideoRequestStartsTheCountdownAgain) {
  Host::Send("TestADShowVideo", "Coins");
  Run(2);
  Host::Send("TestADShowVideo", "Brawns");
  // The first video would have ended one second into this wait; the second needs 3 seconds of its
  // own, reached after 2 + 1.1.
  EXPECT_TRUE(AnswersAfter(2).empty()) << "the first countdown does not finish the second video";
  EXPECT_EQ(AnswersAfter(1.1f), (std::vector<Heard>{{"callMsg", "ok"}}));
}

TEST_F(StandInHostTest, AlertsAndLogoutBecomeToastsThatGo) {
  Host::Send("ADShowAlert", " Unlocked for successfully");
  Host::Send("onLogout", "");
  ASSERT_EQ(host->toasts().size(), 2u);
  EXPECT_EQ(host->toasts()[0].text, " Unlocked for successfully");
  Run(3);
  EXPECT_TRUE(host->toasts().empty());
  // Ten alerts in one frame: the oldest give way, so the list stays at four or fewer with 9 last.
  for (int i = 0; i < 10; ++i) Host::Send("ADShowAlert", std::to_string(i));
  EXPECT_LE(host->toasts().size(), 4u) << "a burst keeps only the newest few";
  EXPECT_EQ(host->toasts().back().text, "9");

  // The pages the phone would open become toasts saying which.
  const std::pair<const char*, const char*> pages[] = {{"ADShowTost", "a text"},
                                                       {"YinSiZhengCe", "隐私政策页面 (privacy policy page)"},
                                                       {"ADShowMoreExciting", "更多游戏页面 (more games page)"}};
  for (const auto& [name, toast] : pages) {
    // All three get the same text, but ADShowTost alone shows it; the pages show fixed words.
    Host::Send(name, "a text");
    EXPECT_EQ(host->toasts().back().text, toast) << name;
  }
}

TEST_F(StandInHostTest, ThePrivacyTextComesFromTheAssets) {
  Host::Send("YinSiZhengCeVal", "");
  auto answers = AnswersAfter(0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].method, "callYSVal");
  EXPECT_NE(answers[0].text.find("隐私政策"), std::string::npos);
}

TEST_F(StandInHostTest, OperationsComeOnRequestWhenSetAndFromTheKeyAnyTime) {
  Host::Send("onReqOperate", "1");
  EXPECT_TRUE(AnswersAfter(0).empty()) << "no operation set: the request goes unanswered";

  host->SetOperate("Lucky bag rain");
  Host::Send("onReqOperate", "2");
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"callAcceptOperate", "Lucky bag rain"}}));
  EXPECT_TRUE(Log::Contains("desktop host: starts the operation Lucky bag rain"));

  // With nothing set a request would stay unanswered, yet F9 still gives Lucky bag rain.
  host->SetOperate("");
  Input::SimulateKeyDown(KeyCode::F9);
  EXPECT_EQ(AnswersAfter(0), (std::vector<Heard>{{"callAcceptOperate", "Lucky bag rain"}}));
}

// The sample ads come on request (operation "native ads") and from F10, and
// their pictures are really served: a download of each address gives the picture.
TEST_F(StandInHostTest, SampleAdsComeWithPicturesServedOnLoopback) {
  auto* pictures = engine->AddSystem<PictureDownloader>();
  // kSampleAds is a special operation: a request then yields two ads, one normal and one for the
  // icon, in place of callAcceptOperate.
  host->SetOperate(std::string(StandInHost::kSampleAds));
  Host::Send("onReqOperate", "1");
  std::vector<Heard> heard = AnswersAfter(0);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].method, "callNaviteData");
  EXPECT_EQ(heard[1].method, "callIconNaviteData");
  EXPECT_TRUE(AnswersAfter(0).empty()) << "nothing more on its own";
  Input::SimulateKeyDown(KeyCode::F10);
  EXPECT_EQ(AnswersAfter(0).size(), 2u) << "F10 any time";

  std::vector<std::string> urls;
  // heard is a copy from the first request, so the later F10 answers do not add to it.
  for (const Heard& h : heard) {
    auto ad = HostJson::Parse(h.text);
    ASSERT_TRUE(ad);
    EXPECT_EQ((*ad)["code"], 200);
    const auto& item = (*ad)["adList"][0];
    for (const auto& u : item["imgUrlList"]) urls.push_back(u.get<std::string>());
    // An item need not have an icon, hence the test; the two ads together give three addresses.
    if (item.contains("icon")) urls.push_back(item["icon"].get<std::string>());
  }
  EXPECT_EQ(urls.size(), 3u);
  int arrived = 0;
  std::vector<PictureResult> results;
  for (const std::string& url : urls) {
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    pictures->Fetch(url, [&](PictureResult&& r) {
      ++arrived;
      EXPECT_TRUE(r.ok()) << r.error;
      results.push_back(std::move(r));
    });
  }
  // The downloads finish over later frames, and their callbacks write to the locals above, so the
  // test waits for all three before leaving.
  EXPECT_TRUE(testing_support::FramesUntil(*engine, [&] { return arrived == 3; }));
}

TEST_F(StandInHostTest, TheQuitConfirmationQuitsOnYesOnly) {
  Host::Send("ADShowQuit", "");
  ASSERT_TRUE(host->quitAsked());
  Input::SimulateKeyDown(KeyCode::N);
  Frame();
  EXPECT_FALSE(host->quitAsked());
  EXPECT_FALSE(engine->quitRequested());

  Host::Send("ADShowQuit", "");
  // The question stays open after a miss, so the press on Yes still counts.
  EXPECT_FALSE(host->Press({1, 1})) << "a press beside the buttons does nothing";
  EXPECT_TRUE(host->Press(host->QuitYesRect().center()));
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(StandInHostTest, EveryMessageIsLoggedAndOthersNeedNoAnswer) {
  // These messages have no flow that answers; they leave a log line, and neither a video nor a
  // toast.
  for (const char* name : {"ADShowNative", "TestADShowNative", "TestADInterstitial", "showIconNavtive", "onReady"})
    Host::Send(name, "101");
  EXPECT_TRUE(Log::Contains("desktop host: TestADInterstitial (101)"));
  EXPECT_TRUE(AnswersAfter(0).empty());
  EXPECT_FALSE(host->video());
  EXPECT_TRUE(host->toasts().empty());
}

}  // namespace
}  // namespace game
