/*
 * Follows host messages both ways: Send hands a message to the channel at once, while Post and
 * Answer put callbacks in a queue that the next frame delivers to the named object. Recorder
 * components stand at the receiving end and a ScriptedHost plays the channel. The tests hold the
 * queue to its order, its limits, its use from another thread and its emptying when an engine
 * ends.
 */
#include "platform/host/HostSystem.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/ScriptedHost.h"
#include "support/TestEngine.h"
#include "Recorder.h"

namespace platform {
namespace {

using host_test::Heard;
using host_test::Recorder;

class HostSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto channel = std::make_unique<ScriptedHost>();
    // The pointer is taken before the move below, which hands ownership to the system and leaves
    // the local variable empty.
    host = channel.get();
    system = engine->AddSystem<HostSystem>(std::move(channel));
  }
  ScriptedHost* host = nullptr;
  HostSystem* system = nullptr;
};

TEST_F(HostSystemTest, SendReachesTheChannelAndAnswersArriveNextFrameInOrder) {
  Recorder* r = Recorder::Make("Receiver");
  Host::SetReplyTarget("Receiver");
  Host::Send("onChannelInfo", "");
  ASSERT_EQ(host->sent().size(), 1u);
  EXPECT_EQ(host->sent()[0], (SentMessage{"onChannelInfo", ""}));

  host->Answer("callChannel", "{}");
  host->Answer("callMsg", "ok");
  EXPECT_TRUE(r->heard.empty()) << "answers wait for the next frame";
  Frame();
  EXPECT_EQ(r->heard, (std::vector<Heard>{{"callChannel", "{}"}, {"callMsg", "ok"}}));
  EXPECT_EQ(system->deliveredCount(), 2u);
}

TEST_F(HostSystemTest, OnlyTheNamedActiveLiveObjectHearsIt) {
  Recorder* other = Recorder::Make("Other");
  // Three objects end up sharing this name: one inactive, one destroyed and one live. Delivery has
  // to pass over the first two and still find the third.
  Recorder* hidden = Recorder::Make("Receiver");
  hidden->gameObject()->SetActive(false);
  Recorder* doomed = Recorder::Make("Receiver");
  Destroy(doomed->gameObject());
  Frame();  // the destroy takes effect
  Recorder* target = Recorder::Make("Receiver");

  Host::Post("Receiver", "callMsg", "1");
  Host::Post("Nobody", "callFail", "x");
  Frame();
  EXPECT_EQ(target->heard, (std::vector<Heard>{{"callMsg", "1"}}));
  EXPECT_TRUE(other->heard.empty());
  EXPECT_TRUE(hidden->heard.empty());
  EXPECT_TRUE(Log::Contains("callback callFail (x) for Nobody: no such receiver"));
}

TEST_F(HostSystemTest, AnswersPostedWhileDeliveringWaitForTheNextFrame) {
  Recorder* r = Recorder::Make("Receiver");
  Host::SetReplyTarget("Receiver");
  r->onMessage = [&](std::string_view method, std::string_view) {
    // The check on the method matters: without it, "second" would queue another "second" when it
    // is delivered in its turn.
    if (method == "first") host->Answer("second", "");
  };
  host->Answer("first", "");
  Frame();
  EXPECT_EQ(r->heard.size(), 1u);
  Frame();
  EXPECT_EQ(r->heard, (std::vector<Heard>{{"first", ""}, {"second", ""}}));
}

TEST_F(HostSystemTest, TheQueueRefusesFloodsAndHugeTextsButKeepsWorking) {
  Recorder* r = Recorder::Make("Receiver");
  // The last 50 posts find the queue full, so the pending count stays at the limit.
  for (size_t i = 0; i < Host::kMaxPending + 50; ++i) Host::Post("Receiver", "callMsg", "x");
  EXPECT_EQ(Host::PendingCount(), Host::kMaxPending);
  EXPECT_EQ(Log::Count("callbacks already waiting"), 1u) << "one line for the whole flood";
  EXPECT_FALSE(Host::Post("Receiver", "callYSVal", std::string(Host::kMaxTextBytes + 1, 'a')));
  EXPECT_FALSE(Host::Post(std::string(Host::kMaxNameBytes + 1, 'n'), "callMsg", ""));
  Frame();
  EXPECT_EQ(r->heard.size(), Host::kMaxPending);
  // A text of exactly the limit is accepted, so the bound is inclusive. The frame before has
  // emptied the queue, which makes room for it.
  EXPECT_TRUE(Host::Post("Receiver", "callMsg", std::string(Host::kMaxTextBytes, 'a')));
  Frame();
  EXPECT_EQ(r->heard.back().text.size(), Host::kMaxTextBytes);
}

TEST_F(HostSystemTest, AnswersFromAnotherThreadArriveOnTheGameThread) {
  Recorder* r = Recorder::Make("Receiver");
  std::thread::id heardOn;
  r->onMessage = [&](std::string_view, std::string_view) { heardOn = std::this_thread::get_id(); };
  std::thread hostThread([] {
    for (int i = 0; i < 100; ++i) Host::Post("Receiver", "callMsg", std::to_string(i));
  });
  // Joining first means that all hundred posts are queued before the frame starts, so a single
  // frame delivers them. Heard is filled only during that frame, on this thread, and needs no
  // lock.
  hostThread.join();
  Frame();
  ASSERT_EQ(r->heard.size(), 100u);
  EXPECT_EQ(r->heard[99].text, "99");
  EXPECT_EQ(heardOn, std::this_thread::get_id());
}

TEST_F(HostSystemTest, WithoutAReplyTargetOrASystemNothingBreaks) {
  // An empty name leaves answers with no object to go to, so Answer reports false.
  Host::SetReplyTarget("");
  EXPECT_FALSE(host->Answer("callMsg", "ok"));
  system->SetChannel(nullptr);
  Host::Send("ADShowNative", "101");  // logged and dropped
  EXPECT_TRUE(Log::Contains("no channel, ADShowNative (101) not sent"));
}

// A plain TEST, because the engine must end inside the test. Host's queue is reached through
// static calls, so an answer left in it could otherwise reach the next engine.
TEST(HostQueue, AnEngineThatEndsTakesItsUndeliveredAnswersWithIt) {
  {
    Engine e;
    e.AddSystem<HostSystem>();
    Host::Post("Receiver", "callMsg", "ok");
    EXPECT_EQ(Host::PendingCount(), 1u);
  }
  EXPECT_EQ(Host::PendingCount(), 0u);
}

}  // namespace
}  // namespace platform
