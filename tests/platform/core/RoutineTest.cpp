#include <gtest/gtest.h>

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Routine Waits(double scaled, double real) {
    log.push_back("begin");
    co_await WaitForSeconds(scaled);
    log.push_back("scaled");
    co_await WaitForSecondsRealtime(real);
    log.push_back("real");
  }
  Routine ZeroWait() {
    co_await WaitForSeconds(0);
    log.push_back("after0");
  }
  Routine Until() {
    // The condition reads flag through this, so the test can release the routine from outside by
    // setting the member.
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
  Routine Child() {
    co_await NextFrame();
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  Routine Forever() {
    // Has no end of its own, so it lasts until it is stopped or its object is deactivated or
    // destroyed. The await in each turn is what hands control back; without it the loop would hang
    // the program.
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
};

class RoutineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    go = GameObject::Create("runner");
    r = go->AddComponent<Runner>();
  }
  // Plain pointers, not handles: they must not be used once a test has destroyed the object.
  GameObject* go = nullptr;
  Runner* r = nullptr;
};

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroButRealWaitsDoNot) {
  r->StartCoroutine(r->Waits(1.0, 1.0));
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  TimeScale::SetRunning(0);
  Run(2.0f);
  EXPECT_EQ(r->log.size(), 1u);
  TimeScale::SetRunning(1);
  Run(0.95f);
  EXPECT_EQ(r->log.size(), 1u);
  Run(0.1f);
  ASSERT_EQ(r->log.size(), 2u);
  TimeScale::SetRunning(0);  // the real-time wait ignores the pause
  Run(0.9f);
  EXPECT_EQ(r->log.size(), 2u);
  Run(0.15f);
  EXPECT_EQ(r->log.back(), "real");
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsOneFrameAndConditionsArePolled) {
  r->StartCoroutine(r->ZeroWait());
  r->StartCoroutine(r->Until());
  EXPECT_TRUE(r->log.empty());
  Frame();
  EXPECT_EQ(r->log, (std::vector<std::string>{"after0"}));
  Run(1);
  r->flag = true;
  Frame();
  EXPECT_EQ(r->log.back(), "until");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
  RoutineHandle h = r->StartCoroutine(r->Parent());
  EXPECT_TRUE(r->IsRunning(h));
  // The first frame resumes and ends the child; the parent goes on only in the second, so ending a
  // nested routine costs a frame.
  Frame();
  EXPECT_EQ(r->log, (std::vector<std::string>{"child"}));
  Frame();
  EXPECT_EQ(r->log, (std::vector<std::string>{"child", "parent"}));
  EXPECT_FALSE(r->IsRunning(h));
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationDestructionAndStopEndRoutines) {
  RoutineHandle a = r->StartCoroutine(r->Forever());
  Frame();
  // One tick from the start itself and one from the frame.
  EXPECT_EQ(r->log.size(), 2u);
  r->SetEnabled(false);  // disabling the component keeps its routines
  Frame();
  EXPECT_EQ(r->log.size(), 3u);
  r->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(r->IsRunning(a));
  go->SetActive(true);
  Frame();
  EXPECT_EQ(r->log.size(), 3u) << "a routine ended by deactivation does not come back";

  RoutineHandle b = r->StartCoroutine(r->Forever());
  r->StopCoroutine(b);
  EXPECT_FALSE(r->IsRunning(b));
  r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->Forever());
  // The stopped routine has left the count, and two runs of the same routine count separately.
  EXPECT_EQ(engine->routineCount(), 2u);
  // Taken before Destroy, because afterwards r can no longer be asked whether the component
  // exists.
  Handle<Runner> hr = r;
  Destroy(go);
  Frame();
  EXPECT_FALSE(hr);
  EXPECT_EQ(engine->routineCount(), 0u);
}

// Each component's routines are found without the others': routines of two
// owners started in turn, one stopped in the middle, one awaiting another of
// its owner's; switching one owner off ends exactly its own.
TEST_F(RoutineTest, SwitchingAnOwnerOffEndsItsRoutinesAndNoOneElses) {
  auto* other = GameObject::Create("other")->AddComponent<Runner>();
  RoutineHandle mine1 = r->StartCoroutine(r->Forever());
  RoutineHandle theirs1 = other->StartCoroutine(other->Forever());
  RoutineHandle middle = r->StartCoroutine(r->Forever());
  RoutineHandle mine2 = r->StartCoroutine(r->Parent());  // awaits a routine of its own
  RoutineHandle theirs2 = other->StartCoroutine(other->Waits(100, 0));
  RoutineHandle mine3 = r->StartCoroutine(r->Forever());
  r->StopCoroutine(middle);
  EXPECT_EQ(engine->routineCount(), 6u);  // the awaited one counts too
  go->SetActive(false);
  for (RoutineHandle h : {mine1, middle, mine2, mine3}) EXPECT_FALSE(r->IsRunning(h));
  EXPECT_TRUE(other->IsRunning(theirs1));
  EXPECT_TRUE(other->IsRunning(theirs2));
  EXPECT_EQ(engine->routineCount(), 2u);

  // The slots serve again, and the owner's list starts over.
  go->SetActive(true);
  RoutineHandle again = r->StartCoroutine(r->Forever());
  Frame();
  EXPECT_TRUE(r->IsRunning(again));
  other->gameObject()->SetActive(false);
  EXPECT_TRUE(r->IsRunning(again));
  EXPECT_EQ(engine->routineCount(), 1u);
  go->SetActive(false);
  EXPECT_EQ(engine->routineCount(), 0u);
}

TEST_F(RoutineTest, InvokeRunsOnScaledTimeAndCanBeCancelled) {
  int fired = 0;
  r->Invoke("Boom", 0.5f, [&] { ++fired; });
  r->Invoke("Never", 0.5f, [&] { fired += 100; });
  r->CancelInvoke("Never");
  EXPECT_TRUE(r->IsInvoking("Boom"));
  TimeScale::SetRunning(0);
  Run(1);
  EXPECT_EQ(fired, 0);
  TimeScale::SetRunning(1);
  Run(0.55f);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(r->IsInvoking("Boom"));
}

// The battle's start-up component asks the host something a second after the
// scene starts; leaving inside that second destroys it, and the call must never
// run on what is gone. A component destroyed alone takes only its own calls.
TEST_F(RoutineTest, DestroyingAComponentCancelsItsDelayedCalls) {
  int fired = 0;
  Runner* sibling = go->AddComponent<Runner>();
  GameObject* other = GameObject::Create("other");
  Runner* onOther = other->AddComponent<Runner>();
  r->Invoke("ShowAd", 1, [&fired] { fired += 1; });
  sibling->Invoke("ShowAd", 1, [&fired] { fired += 10; });
  onOther->Invoke("ShowAd", 1, [&fired] { fired += 100; });
  Run(0.5f);
  Destroy(static_cast<Component*>(r));
  Destroy(other);
  Run(2);
  EXPECT_EQ(fired, 10) << "only the call of the component still there";
}

// Started during Update and waiting for the next frame, a routine must not
// resume in the routine pass of the same frame.
TEST_F(RoutineTest, ARoutineThatYieldsDuringAFrameResumesInTheNextFrame) {
  struct Starter : Component {
    std::vector<long> frames;
    bool started = false;
    Routine Watch() {
      frames.push_back(Time::frameCount());
      co_await NextFrame();
      frames.push_back(Time::frameCount());
      co_await WaitForSeconds(0);
      frames.push_back(Time::frameCount());
    }
    void Update() override {
      if (!std::exchange(started, true)) StartCoroutine(Watch());
    }
  };
  auto* s = GameObject::Create("starter")->AddComponent<Starter>();
  Run(0.1f);
  ASSERT_EQ(s->frames.size(), 3u);
  EXPECT_EQ(s->frames[1], s->frames[0] + 1);
  EXPECT_EQ(s->frames[2], s->frames[1] + 1);
}

// A routine's handle after it ended, once its slot serves a new routine, is
// finished and cannot stop the newcomer.
TEST_F(RoutineTest, AnOldHandleAfterItsSlotIsReusedCannotStopTheNewRoutine) {
  RoutineHandle old = r->StartCoroutine(r->ZeroWait());
  Frame();
  ASSERT_FALSE(r->IsRunning(old));
  ASSERT_EQ(engine->routineCount(), 0u);
  RoutineHandle next = r->StartCoroutine(r->Forever());
  ASSERT_EQ(next.index, old.index) << "the freed slot serves the new routine";
  ASSERT_NE(next.generation, old.generation);
  r->StopCoroutine(old);
  EXPECT_FALSE(r->IsRunning(old));
  EXPECT_TRUE(r->IsRunning(next));
  const size_t ticks = r->log.size();
  Frame();
  EXPECT_EQ(r->log.size(), ticks + 1) << "the new routine still runs";
}

TEST_F(RoutineTest, RoutinesStartedEveryFrameReuseTheirFrames) {
  // These rounds let the reuse of frames settle before the count is taken; the 200 rounds after it
  // must then take nothing from the heap.
  for (int i = 0; i < 50; ++i) {
    r->StartCoroutine(r->ZeroWait());
    Frame();
  }
  size_t before = detail::RoutineFramesAllocatedFromHeap();
  for (int i = 0; i < 200; ++i) {
    r->StartCoroutine(r->ZeroWait());
    Frame();
  }
  EXPECT_EQ(detail::RoutineFramesAllocatedFromHeap(), before);
}

// Room reserved for a crowd: once a kind's first frame is taken, two hundred
// of it at once need no further allocation.
TEST_F(RoutineTest, ReservedRoomServesACrowdOfRoutinesAtOnce) {
  detail::ReserveRoutineFrames(200);
  r->StartCoroutine(r->Forever());
  const size_t before = detail::RoutineFramesAllocatedFromHeap();
  for (int i = 1; i < 200; ++i) r->StartCoroutine(r->Forever());
  Frame();
  EXPECT_EQ(detail::RoutineFramesAllocatedFromHeap(), before);
  r->StopAllCoroutines();
  detail::ReserveRoutineFrames(0);
}

}  // namespace
