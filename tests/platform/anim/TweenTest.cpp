/*
 * Checks the easing curves as plain functions, then drives tweens through simulated frames and
 * compares the values they write. A typical test creates a tween through a static Tween call,
 * chains its settings, advances time with Frames(count, seconds), then reads a captured variable
 * or the object's transform. Most steps are 0.25 s, because quarters add up exactly in floating
 * point and the expected values can be worked out by hand. Callbacks capture test locals by
 * reference, so those locals have to outlive the frames that run them.
 */
#include "platform/core/TimeScale.h"
#include "platform/anim/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/TweenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"

using namespace platform;

namespace {

// Adds nothing to its base; it only gives these tests their own suite name. Frames() and system
// are inherited.
class TweenTest : public anim_test::AnimTest {};

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesAtKnownPoints) {
  // Each expected value follows from the curve's formula. InOutCubic at 0.75 is 1 - (2 - 1.5)^3 /
  // 2 = 0.9375. An Out curve mirrors its In curve, so at 0.5 the two add up to 1: 0.234375 and
  // 0.765625 for the bounces. InBack dips below 0 and OutBack rises above 1 by the same amount.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on the Ease values running without gaps from 0 to InOutBounce. A curve added after
  // InOutBounce would not be reached until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
    // Times outside 0..1 give the exact end values, even for the Back curves, which overshoot
    // inside the range.
    EXPECT_EQ(EaseValue(e, -3), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 7), 1.0f) << EaseName(e);
    // The name has to survive a round trip, so a curve whose name does not parse back to itself
    // fails here.
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
  EXPECT_EQ(ParseEase("out-quad"), Ease::OutQuad);
  EXPECT_EQ(ParseEase("inOutBack"), Ease::InOutBack);
  EXPECT_FALSE(ParseEase("wobbly"));
}

TEST_F(TweenTest, OutQuadValueHalfWay) {
  float value = -1;
  Tween t = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::OutQuad);
  // Half of the 1 s length has passed, so out-quad gives 1 - (1 - 0.5)^2 = 0.75.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.75f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLapsEndOnTheExactValue) {
  float value = 0;
  Tween::Value(10.0f, 20.0f, 1.0f, [&](float v) { value = v; });
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 17.5f);
  Frames(60, 1.0f / 60);  // float frame times overshoot or fall a hair short; the end is exact
  EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenTest, BackAndForthEndlessLoop) {
  float value = -1;
  Tween t = Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
  // Pairs of total frame count and expected value. Odd laps, counted from 0, run backwards: 15
  // frames are 3.75 s, which is lap 3 at 0.75, so the value is 10 * (1 - 0.75) = 2.5.
  const std::pair<int, float> expected[] = {
      {1, 2.5f},   // 0.25 s, going out
      {4, 10.0f},  // 1.0 s, at the far end
      {5, 7.5f},   // 1.25 s, coming back
      {8, 0.0f},   // 2.0 s, home again
      {10, 5.0f},  // 2.5 s, out again
      {15, 2.5f},  // 3.75 s, on the way back
  };
  int frame = 0;
  for (auto [at, v] : expected) {
    // The table holds frame counts from the start, while Frames() takes a step, hence the
    // difference.
    Frames(at - frame, 0.25f);
    frame = at;
    EXPECT_FLOAT_EQ(value, v) << "at " << at * 0.25f << " s";
  }
  Frames(400, 0.25f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TweenTest, RestartLoopsJumpBackAndCompleteOnce) {
  std::vector<float> values;
  int completes = 0;
  Tween::Value(0.0f, 4.0f, 1.0f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(2)
      .OnComplete([&] { ++completes; });
  Frames(10, 0.25f);
  // Ten frames give eight values, since the tween is over after 2 s. At 1.0 s the value is already
  // 0, the start of the second lap, and the far end 4 shows up just once, when the last lap
  // finishes.
  EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 0, 1, 2, 3, 4}));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RealTimeIgnoresATimeScaleOfZero) {
  auto* go = GameObject::Create("panel");
  TimeScale::SetRunning(0);
  Tween::Scale(go->transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  float gameTimed = 0;
  // The control: a tween left on game time, which must stand still while the real-time one runs.
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { gameTimed = v; }).SetEase(Ease::Linear);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(gameTimed, 0.0f);
  Frames(2, 0.25f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(gameTimed, 0.0f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItWas) {
  auto* go = GameObject::Create("wheel");
  bool completed = false;
  Tween t = Tween::Move(go->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  Frames(1, 0.25f);
  t.Kill();
  Frames(8, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 2.0f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // a second kill on a dead handle does nothing
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndCallsOnComplete) {
  auto* go = GameObject::Create("bar");
  int completed = 0;
  // Killed after 0.25 s, this tween is still inside its 5 s delay. Completing must write the end
  // value even though the movement has not begun.
  Tween t = Tween::Move(go->transform(), {8, 0, 0}, 1.0f).SetDelay(5).OnComplete([&] { ++completed; });
  Frames(1, 0.25f);
  t.Kill(true);
  EXPECT_EQ(go->transform()->position().x, 8.0f);
  EXPECT_EQ(completed, 1);
  // 7.5 s is longer than delay and length together (6 s), so a tween that had survived the kill
  // would complete a second time here.
  Frames(30, 0.25f);
  EXPECT_EQ(completed, 1);

  // An endless yoyo completes the lap it is in: on a way back, that is the start.
  float value = 0;
  Tween y = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
  Frames(5, 0.25f);  // 1.25 s: second lap, coming back
  y.Kill(true);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenSilently) {
  auto* go = GameObject::Create("coin");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  int updates = 0, completes = 0;
  Tween move = Tween::Move(go->transform(), {0, 5, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Tween fade = Tween::Fade(sprite, 0.0f, 1.0f).OnComplete([&] { ++completes; });
  float custom = 0;
  // The setter writes to a local, so nothing but SetTarget ties this tween to the object's life.
  Tween linked = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { custom = v; }).SetTarget(go).OnComplete([&] { ++completes; });
  Frames(1, 0.25f);
  Destroy(go);
  Frames(1, 0.25f);  // destroyed at the end of this frame; until then it still answers
  const int updatesBefore = updates;
  const float customBefore = custom;
  EXPECT_EQ(updates, 2);
  Frames(8, 0.25f);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(custom, customBefore);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  auto* go = GameObject::Create("button");
  Tween::MoveLocalY(go->transform(), -1100, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(1, 0.25f);
  go->transform()->SetLocalPosition({3, 100, 0});  // moved while the tween waits
  // The delay ends exactly here, with no movement yet. The start is read now, as y = 100, not the
  // value from when the tween was made.
  Frames(1, 0.25f);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 100, 0));
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 100 + (-1100 - 100) * 0.5f);
  // Changes x in mid-flight: a tween that wrote back a whole stored position would undo this.
  go->transform()->SetLocalPosition({7, go->transform()->localPosition().y, 0});
  Frames(2, 0.25f);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(7, -1100, 0));  // the y move leaves x alone
}

TEST_F(TweenTest, Rotations) {
  auto* wheel = GameObject::Create("wheel");
  wheel->transform()->SetLocalEulerZ(30);
  Tween::RotateBy(wheel->transform(), -450, 1.0f).SetEase(Ease::Linear);
  auto* dial = GameObject::Create("dial");
  dial->transform()->SetLocalEulerZ(350);
  Tween::Rotate(dial->transform(), 10, 1.0f).SetEase(Ease::Linear);
  auto* far = GameObject::Create("far");
  far->transform()->SetLocalEulerZ(350);
  Tween::Rotate(far->transform(), 10, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
  Frames(2, 0.25f);
  // RotateBy is relative: half of -450 is -225, added to the starting 30. Angles are not wrapped
  // into 0..360, so the end is -420.
  EXPECT_FLOAT_EQ(wheel->transform()->localEulerZ(), 30 - 225);
  EXPECT_FLOAT_EQ(dial->transform()->localEulerZ(), 360);  // the short way, through 0
  // Beyond360 takes the numbers literally: from 350 to 10 is -340, and half of that leaves 350 -
  // 170 = 180. The default mode goes +20 instead and ends on 370.
  EXPECT_FLOAT_EQ(far->transform()->localEulerZ(), 180);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(wheel->transform()->localEulerZ(), -420);
  EXPECT_FLOAT_EQ(dial->transform()->localEulerZ(), 370);
  EXPECT_FLOAT_EQ(far->transform()->localEulerZ(), 10);
}

TEST_F(TweenTest, ATweenMadeInAFrameStartsCountingAfterIt) {
  // Made in Update: the frame it is made adds nothing, like a timed wait.
  struct Maker : Component {
    float value = -1;
    Tween t;
    void Update() override {
      // Testing the handle alone would start a new tween once the first had finished. The value
      // stays at 0 or above after the first write, so the second condition allows a single tween.
      if (!t.IsActive() && value < 0) t = Tween::Value(0.0f, 1.0f, 0.5f, [this](float v) { value = v; }).SetEase(Ease::Linear);
    }
  };
  auto* maker = GameObject::Create("maker")->AddComponent<Maker>();
  Frames(1, 0.25f);
  EXPECT_EQ(maker->value, 0.0f);
  Frames(1, 0.25f);
  EXPECT_EQ(maker->value, 0.5f);
  Frames(1, 0.25f);
  EXPECT_EQ(maker->value, 1.0f);
  EXPECT_FALSE(maker->t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
  float a = 0, b = 0;
  Tween second;
  Tween first = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear);
  // Set in a separate statement because the callback uses the handle, which has to be assigned
  // before it can be killed through.
  first.OnUpdate([&] {
    if (a >= 0.5f) {
      first.Kill();  // from inside its own callback
      second = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    }
  });
  Frames(1, 0.25f);
  EXPECT_EQ(a, 0.5f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  Frames(1, 0.25f);  // made during the tweens' pass: it starts with the next frame
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.5f);
}

TEST_F(TweenTest, KillAllByTargetAndBadInput) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  Tween::Scale(a->transform(), 2.0f, 1.0f);
  Tween::MoveX(a->transform(), 2.0f, 1.0f);
  Tween keep = Tween::Scale(b->transform(), 2.0f, 1.0f);
  // Matches on the transform the tweens were given and returns how many it killed; the tween on b
  // is untouched.
  EXPECT_EQ(Tween::KillAll(a->transform()), 2);
  EXPECT_TRUE(keep.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 1);

  // A null target yields a dead handle that still accepts chained settings, and its OnComplete
  // must not run.
  Tween none = Tween::Move(nullptr, {1, 1, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
  EXPECT_FALSE(none.IsActive());
  EXPECT_TRUE(Log::Contains("no transform given"));
  Tween negative = Tween::Scale(b->transform(), 3.0f, -1.0f);  // a negative length reads as 0: done at once
  Frames(1, 0.25f);
  EXPECT_FALSE(negative.IsActive());
}

TEST_F(TweenTest, GenericToReadsItsStartFromTheGetter) {
  struct Group : Component {
    float alpha = 0.2f;
  };
  auto* g = GameObject::Create("group")->AddComponent<Group>();
  Tween::To<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 1.0f, 0.5f, g).SetEase(Ease::Linear);
  Frames(1, 0.25f);
  // Half way from the getter's 0.2 to 1.0 is 0.6.
  EXPECT_FLOAT_EQ(g->alpha, 0.6f);
  Color tint;
  Tween::Value(Color(1, 0, 0, 1), Color(0, 0, 1, 0), 1.0f, [&](Color c) { tint = c; }).SetEase(Ease::Linear);
  Frames(2, 0.25f);
  // Each channel is blended separately, alpha included: red falls from 1 to 0.5 while blue rises
  // from 0 to 0.5.
  EXPECT_EQ(tint, Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(TweenTest, DelayedCallRunsOnItsClock) {
  int calls = 0;
  // The final true puts the call on real time, so it still runs on the fourth quarter-second frame
  // with the time scale at 0.
  Tween::DelayedCall(1.0f, [&] { ++calls; }, true);
  TimeScale::SetRunning(0);
  Frames(3, 0.25f);
  EXPECT_EQ(calls, 0);
  Frames(1, 0.25f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PoolIsReusedOnceWarm) {
  float v = 0;
  auto burst = [&] {
    for (int i = 0; i < 20; ++i) Tween::Value(0.0f, 1.0f, 0.25f, [&](float x) { v = x; });
  };
  burst();
  Frames(3, 0.25f);
  // Read after the first 20 tweens have ended, so it measures what the pool keeps, not what is
  // running. Ten more bursts make 200 tweens, and the size must not grow. Each burst has to end
  // before the next starts, or more slots would be needed at once.
  const size_t warm = system->tweens().poolSize();
  for (int round = 0; round < 10; ++round) {
    burst();
    Frames(3, 0.25f);
  }
  EXPECT_EQ(system->tweens().poolSize(), warm);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
