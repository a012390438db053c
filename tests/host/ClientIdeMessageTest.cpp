/*
 * Plays host replies into the receiver and checks where each one lands. Requests go out through
 * ClientIdeSystem::Control, which leaves a callback with the receiver; Answer then names a
 * callback method and its text. Channel questions wait in a queue, served one per good message
 * from a cache that the message has just updated. Video and privacy requests have a single slot
 * each, where a later request replaces the earlier one. Operations, masks and native ads are
 * passed on to a component in the scene, or leave a log line when there is none.
 */
#include "host/ClientIdeMessage.h"

#include <gtest/gtest.h>

#include <optional>

#include "HostFixture.h"
#include "host/ClientIdeSystem.h"
#include "host/HostReceivers.h"
#include "host/OrbNaviteAdData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {
namespace {

using platform::Log::Contains;
using platform::SentMessage;

class ClientIdeMessageTest : public host_test::HostGameTest {
 protected:
  // Asks for the channel information; the answer lands in `out`.
  void Ask(std::vector<ChannelObj>& out) {
    // out is captured by reference and the reply may come frames later, so the vector has to live
    // until then. It grows by one per reply received.
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&out](const ChannelObj& c) { out.push_back(c); }));
  }
};

// ---- the receiver itself -----------------------------------------------------

TEST_F(ClientIdeMessageTest, TheFirstReceiverStaysForTheRunAndLaterOnesGo) {
  EXPECT_EQ(ClientIdeMessage::Instance.get(), receiver);
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"onReady", ""}}));
  EXPECT_TRUE(Contains("赋值自身instance"));

  platform::SceneManager::Register("Menu", 1, [](platform::Scene&) { ClientIdeMessage::Create(); });
  platform::SceneManager::LoadScene("Menu");
  Frame();
  Frame();
  EXPECT_TRUE(Contains("销毁自身"));
  EXPECT_EQ(platform::FindObjectsOfType<ClientIdeMessage>(true).size(), 1u);
  EXPECT_EQ(ClientIdeMessage::Find(), receiver) << "survives the scene change";
  // The first onReady was taken above, so a copy that announced itself would show here.
  EXPECT_EQ(TakeSent(), std::vector<SentMessage>{}) << "the copy sends no onReady";

  // Answers still find it by its name.
  std::vector<ChannelObj> got;
  Ask(got);
  Answer("callChannel", R"({"mail":"a@b.c"})");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].mail, "a@b.c");
}

// ---- channel information -----------------------------------------------------

TEST_F(ClientIdeMessageTest, TwoListenersAreAnsweredInOrderByTwoMessages) {
  std::vector<ChannelObj> first, second;
  Ask(first);
  Ask(second);
  Answer("callChannel", R"({"channelName":"vivo","mail":"one@x"})");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(second.empty()) << "one message answers one listener";
  EXPECT_EQ(first[0].initChannel, Channel::vivo);
  Answer("callChannel", R"({"channelName":"oppo","mail":"two@x","platform":"Android"})");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].mail, "two@x");
  EXPECT_EQ(second[0].platform, Platform::Android);
  // An object without keys is still a good message: it sets the fields to their defaults, which
  // empties the mail that held two@x.
  Answer("callChannel", "{}");  // nobody waiting: only the cache changes
  EXPECT_EQ(first.size() + second.size(), 2u);
  EXPECT_EQ(receiver->mail, "");
}

TEST_F(ClientIdeMessageTest, AnEmptyAnswerBeforeAnyOtherGivesTheDefaults) {
  std::vector<ChannelObj> got;
  Ask(got);
  Answer("callChannel", "");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], ChannelObj{});
  EXPECT_EQ(got[0].initChannel, Channel::Null);
  EXPECT_EQ(got[0].platform, Platform::Null);
  EXPECT_TRUE(Contains("使用默认参数"));
}

TEST_F(ClientIdeMessageTest, EveryKeyIsReadAndAnAbsentKeyResetsItsValue) {
  std::vector<ChannelObj> got;
  Ask(got);
  Answer("callChannel", R"({"channelName":"huawei_o_rpk","platform":"Ohter","mail":"m@x","moreGames":true,
      "ysclBtn":true,"showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"extra":[1,2]})");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], ChannelObj(Channel::huawei_o_rpk, Platform::Ohter, "m@x", true, true, true, true, true, true));

  Ask(got);
  // A message replaces the whole set: with showExit alone, the channel goes back to Null, the mail
  // to empty and the five other flags to false.
  Answer("callChannel", R"({"showExit":true})");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], ChannelObj(Channel::Null, Platform::Null, "", false, false, false, false, false, true));

  Ask(got);
  Answer("callChannel", "");  // keeps what the last message said
  EXPECT_EQ(got[2], got[1]);
}

// Keys are read in a fixed order, whatever their order in the text: channelName and mail first,
// then the flags, with platform after showExit. Reading stops at the first bad value, and what
// came before it stays in the cache. With mail n@x, moreGames false and ysclBtn 1, the absent
// channel becomes Null, mail and moreGames are taken, ysclBtn stops the message, and showExit
// keeps its old true.
TEST_F(ClientIdeMessageTest, ABadValueStopsTheMessageKeepsEarlierKeysAndTheQueue) {
  struct Case {
    const char* what;
    const char* info;
    Channel channel;  // what the cache holds afterwards
    const char* mail;
    bool moreGames;
    bool showExit;
  };
  // Before each case the cache holds: xiaomi, "old@x", moreGames and showExit true.
  const Case cases[] = {
      {"mail not a text", R"({"channelName":"oppo","mail":5,"moreGames":false})", Channel::oppo, "old@x", true, true},
      {"flag not a bool", R"({"channelName":"vivo","mail":"new@x","moreGames":"no"})", Channel::vivo, "new@x", true, true},
      {"flag as number", R"({"mail":"n@x","moreGames":false,"ysclBtn":1})", Channel::Null, "n@x", false, true},
      {"unknown channel", R"({"channelName":"Vivo","mail":"new@x"})", Channel::xiaomi, "old@x", true, true},
      {"channel not a text", R"({"channelName":null})", Channel::xiaomi, "old@x", true, true},
      {"unknown platform", R"({"channelName":"wx","showExit":false,"platform":"pc"})", Channel::wx, "", false, false},
      {"not JSON", "{channelName:wx", Channel::xiaomi, "old@x", true, true},
      {"not an object", R"(["wx"])", Channel::xiaomi, "old@x", true, true},
      {"too deep", R"({"mail":[[[[[[]]]]]]})", Channel::xiaomi, "old@x", true, true},
  };
  // The last three rows are refused before a key is read; in the too deep one the channel stays
  // xiaomi, where an absent channelName would have made it Null.
  for (const auto& c : cases) {
    std::vector<ChannelObj> got;
    Ask(got);
    Answer("callChannel", R"({"channelName":"xiaomi","mail":"old@x","moreGames":true,"showExit":true})");
    ASSERT_EQ(got.size(), 1u);
    Ask(got);
    Answer("callChannel", c.info);
    EXPECT_EQ(got.size(), 1u) << c.what << ": no listener answered";
    EXPECT_EQ(receiver->ActionCh.size(), 1u) << c.what << ": the listener still waits";
    EXPECT_EQ(receiver->initChannel, c.channel) << c.what;
    EXPECT_EQ(receiver->mail, c.mail) << c.what;
    EXPECT_EQ(receiver->moreGames, c.moreGames) << c.what;
    EXPECT_EQ(receiver->showExit, c.showExit) << c.what;
    // The empty text is served from the partly updated cache and empties the queue; a question
    // left over would take the next row's first reply.
    Answer("callChannel", "");  // the waiting listener is served by the next good message
    EXPECT_EQ(got.size(), 2u) << c.what;
  }
}

TEST_F(ClientIdeMessageTest, AListenerMayAskAgainFromItsOwnAnswer) {
  std::vector<ChannelObj> got;
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) {
                             got.push_back(c);
                             // This question joins the queue while the receiver is serving it and
                             // has to wait for the next message; were it served by the same one,
                             // got[1] would hold the mail 1.
                             Ask(got);
                           }));
  Answer("callChannel", R"({"mail":"1"})");
  Answer("callChannel", R"({"mail":"2"})");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].mail, "2");
}

// ---- rewarded videos -----------------------------------------------------------

TEST_F(ClientIdeMessageTest, ASecondVideoRequestReplacesTheFirst) {
  std::vector<std::pair<int, bool>> heard;
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [&](bool ok) { heard.push_back({1, ok}); });
  ClientIdeSystem::Control("ADShowVideo", "Brawns", true, [&](bool ok) { heard.push_back({2, ok}); });
  Answer("callMsg", "ok");
  // The success has emptied the single slot, so this failure finds nobody.
  Answer("callFail", "late");
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(ClientIdeMessageTest, AnEmptySuccessDoesNotCompleteAndAnyFailureDoes) {
  std::vector<bool> heard;
  ClientIdeSystem::Control("ADShowVideo", "sign", true, [&](bool ok) { heard.push_back(ok); });
  EXPECT_EQ(TakeSent().back(), (SentMessage{"TestADShowVideo", "sign"}));
  Answer("callMsg", "");
  EXPECT_TRUE(heard.empty());
  // Action is the one slot for a pending video callback; an empty callMsg leaves it filled, while
  // callFail completes it with false even when its text is empty.
  EXPECT_TRUE(receiver->Action) << "still waiting";
  Answer("callFail", "");
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(Contains("err："));
  Answer("callMsg", "ok");  // nothing pending: ignored after its log line
  EXPECT_EQ(heard, std::vector<bool>{false});
  // Both callMsg texts are counted, the empty one and the one nobody waited for, as dropped texts
  // are logged too.
  EXPECT_EQ(platform::Log::Count("接收成功"), 2u);
}

TEST_F(ClientIdeMessageTest, AVideoCallbackMayRequestTheNextVideo) {
  std::vector<bool> second;
  ClientIdeSystem::Control("ADShowVideo", "Draws", true, [&](bool) {
    ClientIdeSystem::Control("ADShowVideo", "Draws", true, [&](bool ok) { second.push_back(ok); });
  });
  Answer("callMsg", "ok");
  // The slot has to be emptied before the callback runs; emptied afterwards, it would lose the
  // request just made inside.
  EXPECT_TRUE(receiver->Action) << "the request made inside the answer is kept";
  Answer("callMsg", "ok");
  EXPECT_EQ(second, std::vector<bool>{true});
}

// ---- privacy text --------------------------------------------------------------

TEST_F(ClientIdeMessageTest, ThePrivacyTextGoesToTheLatestRequestOnce) {
  std::vector<std::string> first, second;
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) { first.push_back(t); }));
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) { second.push_back(t); }));
  Answer("callYSVal", "政策");
  Answer("callYSVal", "again");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<std::string>{"政策"});

  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) { second.push_back(t); }));
  // Unlike an empty video success, an empty privacy text is delivered, along with a log line.
  Answer("callYSVal", "");
  EXPECT_TRUE(Contains("没有接收到参数"));
  EXPECT_EQ(second.back(), "");
}

// ---- passed on -------------------------------------------------------------------

struct Forwarded : platform::Component, IOperateReceiver, IAdMask, INativeAdCanvas, IIconAdCanvas {
  std::vector<std::string> calls;
  std::optional<OrbNaviteAdData> lastAd;
  void AcceptOperate(const std::string& type) override { calls.push_back("operate " + type); }
  void Show(const std::string& val) override { calls.push_back("mask " + val); }
  void showNativeAD(const OrbNaviteAdData& ad) override {
    calls.push_back("ad");
    lastAd = ad;
  }
  void onCallNativeClose() override { calls.push_back("close"); }
  void setIconShow(bool show) override { calls.push_back(show ? "icon on" : "icon off"); }
};

TEST_F(ClientIdeMessageTest, OperationsMasksAndNativeAdsArePassedOn) {
  struct Case {
    const char* method;
    const char* text;
    const char* call;     // what the receiving component hears; "" for nothing
    const char* absent;   // the log line when nothing in the scene takes it
  };
  const Case cases[] = {
      {"callAcceptOperate", "Lucky bag rain", "operate Lucky bag rain", "nothing in the scene starts operations"},
      {"abMask", "x", "mask x", "no mask in the scene"},
      {"callNaviteData", R"({"code":200,"adList":[{"adId":"a1","creativeType":5}]})", "ad", "请添加广告预制体"},
      {"callIconNaviteData", R"({"code":200,"icon":{"type":2}})", "ad", "请添加广告预制体"},
      {"callNaviteData", "not json", "", "原生加载失败"},
      {"callIconNaviteData", "[]", "", "原生ICON加载失败"},
      {"IconSetActive", "true", "icon on", "请添加ICON广告预制体"},
      {"IconSetActive", "True", "icon off", "请添加ICON广告预制体"},
      {"hideNavite", "", "close", "请添加广告预制体"},
      {"hideIconNavite", "", "close", "请添加ICON广告预制体"},
  };
  // First pass, with no component to take the messages: each one must leave its log line. Lines
  // are cleared per row since several rows expect the same one.
  for (const auto& c : cases) {
    platform::Log::ClearLines();
    Answer(c.method, c.text);
    EXPECT_TRUE(Contains(c.absent)) << c.method << " " << c.text;
  }
  // One component takes all four roles, so a message that goes to the wrong one shows up as a
  // wrong word in calls.
  auto* f = platform::GameObject::Create("Canvas")->AddComponent<Forwarded>();
  for (const auto& c : cases) {
    f->calls.clear();
    Answer(c.method, c.text);
    // An empty call marks a row whose text cannot be read; the component must then hear nothing.
    if (*c.call)
      EXPECT_EQ(f->calls, std::vector<std::string>{c.call}) << c.method << " " << c.text;
    else
      EXPECT_TRUE(f->calls.empty()) << c.method << " " << c.text;
  }
  // The number 3 in the list becomes an empty text and w keeps its place, whereas a bad value
  // stops a channel message.
  Answer("callNaviteData", R"({"code":200,"adList":[{"adId":"a1","imgUrlList":["u",3,"w"]}]})");
  ASSERT_TRUE(f->lastAd);
  EXPECT_EQ(f->lastAd->code, 200);
  EXPECT_EQ(f->lastAd->adList.at(0).imgUrlList, (std::vector<std::string>{"u", "", "w"}));
}

TEST_F(ClientIdeMessageTest, HostileTextsLeaveEverythingAsItWas) {
  std::vector<ChannelObj> got;
  Ask(got);
  Answer("callChannel", R"({"channelName":"honor","mail":"keep@x","showMail":true})");
  ASSERT_EQ(got.size(), 1u);
  auto* f = platform::GameObject::Create("Canvas")->AddComponent<Forwarded>();
  // 200000 levels of nesting; a parser that descends by recursion could run out of stack on this.
  const std::string deep = "{\"adList\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  const std::string big = "{\"mail\":\"" + std::string(900 * 1024, 'm') + "\"}";
  // 0xC3 opens a two-byte character and needs a byte from 0x80 to 0xBF next, which 0x28 is not.
  const std::string broken = "{\"mail\":\"\xc3\x28\"}";  // not UTF-8
  struct Case {
    const char* method;
    const std::string* text;
  };
  const Case cases[] = {{"callChannel", &deep}, {"callChannel", &big}, {"callChannel", &broken},
                        {"callNaviteData", &deep}, {"callIconNaviteData", &big}};
  Ask(got);
  for (const auto& c : cases) {
    platform::Log::ClearLines();
    Answer(c.method, *c.text);
    // Even with texts of hundreds of kilobytes a log line stays under 1000 characters, so the text
    // is not logged whole.
    for (const auto& line : platform::Log::Lines()) EXPECT_LT(line.text.size(), 1000u) << c.method;
  }
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_EQ(receiver->CachedChannel(), got[0]);
  EXPECT_TRUE(f->calls.empty());
}

TEST_F(ClientIdeMessageTest, UnknownCallbacksAreLoggedAndChangeNothing) {
  std::vector<bool> heard;
  ClientIdeSystem::Control("ADShowVideo", "buy", true, [&](bool ok) { heard.push_back(ok); });
  // Differs from callMsg in case alone: names are matched exactly, so the pending video stays
  // open.
  Answer("callMSG", "ok");
  Answer("", "");
  EXPECT_TRUE(Contains("unknown callback callMSG (ok) ignored"));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(receiver->Action);
}

}  // namespace
}  // namespace game
