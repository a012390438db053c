/*
 * Calls Control in its different forms and compares what reaches the host and the log. One table
 * checks that a call sends a single message, with Test put before the name when the test flag is
 * set, and writes a coloured line for it. The other tests follow the callback, which is left with
 * the receiver until the answer comes: a bool callback is kept for video names alone, and without
 * a receiver the message still goes out.
 */
#include "host/ClientIdeSystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "HostFixture.h"
#include "host/ClientIde.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using platform::Log::Contains;
using platform::SentMessage;

class ClientIdeSystemTest : public host_test::HostGameTest {};

TEST_F(ClientIdeSystemTest, EveryOverloadSendsItsNameAndParameter) {
  const BoolCallback video = [](bool) {};
  const ChannelCallback channel = [](const ChannelObj&) {};
  struct Case {
    const char* what;
    // Wrapped so that the overload is picked where the row is written but runs inside the loop,
    // after the lists are cleared.
    std::function<void()> call;
    SentMessage sent;
    const char* colour;
  };
  const Case cases[] = {
      {"name", [] { ClientIdeSystem::Control("onLogout"); }, {"onLogout", ""}, "#005aff"},
      {"name, test", [] { ClientIdeSystem::Control("ADInterstitial", true); }, {"TestADInterstitial", ""}, "#005aff"},
      {"name, no test", [] { ClientIdeSystem::Control("ADInterstitial", false); }, {"ADInterstitial", ""}, "#005aff"},
      {"name, index", [] { ClientIdeSystem::Control("onReqOperate", 2); }, {"onReqOperate", "2"}, "#005aff"},
      {"name, negative index", [] { ClientIdeSystem::Control("onReqOperate", -7); }, {"onReqOperate", "-7"}, "#005aff"},
      {"name, literal parameter", [] { ClientIdeSystem::Control("ADShowNative", "101"); }, {"ADShowNative", "101"}, "#005aff"},
      {"name, parameter, test", [] { ClientIdeSystem::Control("ADShowNative", "103", true); }, {"TestADShowNative", "103"}, "#005aff"},
      {"name, parameter, test, callback", [&] { ClientIdeSystem::Control("ADShowVideo", "Coins", true, video); }, {"TestADShowVideo", "Coins"}, "#005aff"},
      {"name, parameter, callback", [&] { ClientIdeSystem::Control("ADShowVideo", "Lucky bag rain", video); }, {"ADShowVideo", "Lucky bag rain"}, "#005aff"},
      {"name, channel listener", [&] { ClientIdeSystem::Control("onChannelInfo", channel); }, {"onChannelInfo", ""}, "#fbff00"},
      {"name, parameter, channel listener", [&] { ClientIdeSystem::Control("onChannelInfo", "x", channel); }, {"onChannelInfo", "x"}, "#fbff00"},
      {"name, text callback", [] { ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([](const std::string&) {})); }, {"YinSiZhengCeVal", ""}, "#fbff00"},
  };
  for (const auto& c : cases) {
    // Removes onReady and the last row's traces, so the comparison below also proves that one call
    // sends one message.
    TakeSent();
    platform::Log::ClearLines();
    c.call();
    EXPECT_EQ(TakeSent(), std::vector<SentMessage>{c.sent}) << c.what;
    // The privacy request has an empty parameter, and its line carries fixed words in that place.
    const bool privacy = c.sent.name == "YinSiZhengCeVal";
    const std::string line = fmt::format("<color={}> ============== Cell: {} , parame: {} ============ </color>",
                                         c.colour, c.sent.name, privacy ? "隐私政策内容" : c.sent.text);
    EXPECT_TRUE(Contains(line)) << c.what << ": " << line;
  }
}

TEST_F(ClientIdeSystemTest, OnlyVideoNamesKeepABoolCallback) {
  int calls = 0;
  ClientIdeSystem::Control("ADShowNative", "101", BoolCallback([&](bool) { ++calls; }));
  EXPECT_FALSE(receiver->Action) << "another name drops the callback";

  // Called directly, it keeps the callback for a video name, without Control in between.
  ClientIdeSystem::IS_KORVA_CLIENT("ADShowVideo", "x", [&](bool) { ++calls; });
  EXPECT_TRUE(receiver->Action);
  ClientIdeSystem::Control("ADShowVideo", "x");
  EXPECT_FALSE(receiver->Action) << "a video sent without a callback clears the pending one";
  Answer("callMsg", "ok");
  // Both callbacks share the counter, so zero means neither the dropped nor the cleared one ran.
  EXPECT_EQ(calls, 0);
}

TEST_F(ClientIdeSystemTest, WithoutAReceiverTheMessageStillGoesAndTheLossIsLogged) {
  // The frame completes the removal; TakeSent then drops onReady.
  platform::Destroy(receiver->gameObject());
  Frame();
  TakeSent();
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [](bool) {});
  EXPECT_EQ(TakeSent(), (std::vector<SentMessage>{{"TestADShowVideo", "Coins"}}));
  EXPECT_TRUE(Contains("no ClientIdeMessage in the scenes: the answer to TestADShowVideo will be lost"));
}

}  // namespace
}  // namespace game
