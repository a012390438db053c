/*
 * Plays sequences of tweens through engine frames and checks the values they write, the order of
 * their callbacks and when they end. A sequence is built by chained calls that lay steps on a
 * timeline, and it then runs by itself as Frames steps the engine. Once a tween is appended the
 * sequence owns it: the tween's handle still tells whether it is active, but can no longer kill or
 * reshape it. The timeline has to be finished before the first frame, since later additions are
 * refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/TimeScale.h"
#include "AnimFixture.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

class SequenceTest : public anim_test::AnimTest {};

TEST_F(SequenceTest, TotalLength) {
  auto* go = GameObject::Create("form");
  Transform* t = go->transform();
  Sequence s = Sequence::Create()
                   .Append(Tween::Scale(t, 1.5f, 0.1f))                 // 0 - 0.1
                   .Append(Tween::Scale(t, 0.8f, 0.12f))                // 0.1 - 0.22
                   .Join(Tween::MoveY(t, 3, 0.5f))                      // 0.1 - 0.6
                   .Append(Tween::Scale(t, 1.0f, 0.2f).SetDelay(0.1f).SetLoops(2))  // 0.6 - 1.1
                   .Insert(1.0f, Tween::Fade(go->AddComponent<SpriteRenderer>(), 0, 0.4f))  // 1.0 - 1.4
                   .AppendInterval(0.25f)                               // to 1.65
                   .AppendCallback([] {});
  // Join starts with the step before it and Append at the end of everything so far, even an
  // inserted step: the interval begins at 1.4, where the fade ends, not at 1.1. The delay counts
  // once and not per loop, 0.1 + 2 * 0.2 = 0.5 s. A callback takes no time.
  EXPECT_NEAR(s.Duration(), 1.65f, 1e-6f);
  s.SetLoops(3);
  // With false the answer is one lap, whatever the loop count.
  EXPECT_NEAR(s.Duration(false), 1.65f, 1e-6f);
  EXPECT_NEAR(s.Duration(), 3 * 1.65f, 1e-5f);
}

TEST_F(SequenceTest, StepsStartFromWhereThePreviousEnded) {
  auto* go = GameObject::Create("form");
  Transform* t = go->transform();
  std::vector<std::string> calls;
  Sequence::Create()
      .Append(Tween::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("grow"); }))
      .Append(Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("shrink"); }))
      .InsertCallback(0.5f, [&] { calls.push_back("middle"); })
      .OnComplete([&] { calls.push_back("done"); });
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  // An eighth of a second puts the next frame across the boundary, from 0.375 to 0.625 s. Within
  // that one frame the first step must be finished at 3 before the second reads its start;
  // otherwise the second would shrink from the 2.5 that the last frame left.
  Frames(1, 0.125f);
  Frames(1, 0.25f);  // 0.625 s: the second step has begun from 3
  EXPECT_FLOAT_EQ(t->localScale().x, 3.0f - 2.0f * 0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"grow", "middle"}));
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"grow", "middle", "shrink", "done"}));
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
  // A button that swings to 20 degrees and back, again and again.
  auto* go = GameObject::Create("button");
  Transform* t = go->transform();
  int swings = 0;
  Sequence s = Sequence::Create()
                   .Append(Tween::RotateLocal(t, 20, 0.5f).SetEase(Ease::Linear))
                   .Append(Tween::RotateLocal(t, 0, 0.5f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++swings; })
                   .SetLoops(-1)
                   .SetUpdate(true);
  TimeScale::SetRunning(0);
  // Pairs of a frame number, counted from the start, and the angle then. The loop below steps only
  // the difference, so the numbers must rise. One lap is 1 s, or four frames, and frame 9 is a
  // quarter second into the third lap, with two callbacks behind it.
  const std::pair<int, float> expected[] = {{1, 10}, {2, 20}, {3, 10}, {4, 0}, {5, 10}, {6, 20}, {9, 10}};
  int frame = 0;
  for (auto [at, degrees] : expected) {
    Frames(at - frame, 0.25f);
    frame = at;
    EXPECT_NEAR(t->localEulerZ(), degrees, 1e-4f) << "frame " << at;
  }
  EXPECT_EQ(swings, 2);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesReplayWithTheirParent) {
  float v = 0;
  int starts = 0;
  Sequence inner = Sequence::Create()
                       .AppendCallback([&] { ++starts; })
                       .Append(Tween::Value(0.0f, 2.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear));
  Sequence outer = Sequence::Create().AppendInterval(0.25f).Append(inner).SetLoops(3);
  EXPECT_FLOAT_EQ(outer.Duration(), 3 * 0.75f);
  // A new lap rewinds everything at once, the inner steps included.
  const std::pair<int, float> expected[] = {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {9, 2}};
  int frame = 0;
  for (auto [at, value] : expected) {
    Frames(at - frame, 0.25f);
    frame = at;
    EXPECT_NEAR(v, value, 1e-5f) << "frame " << at;
  }
  EXPECT_EQ(starts, 3);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
  float v = 0;
  Sequence::Create()
      .Append(Tween::Value(0.0f, 1.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
      .Append(Tween::Value(1.0f, 3.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The second lap runs the timeline backwards: frame 5 is 1.25 s, which mirrors to 0.75 s and
  // gives 1 + 2 * 0.5 = 2. Both steps write the same variable, so by frame 7 the earlier step has
  // to be the one that writes last.
  const std::pair<int, float> expected[] = {{1, 0.5f}, {3, 2.0f}, {4, 3.0f}, {5, 2.0f}, {7, 0.5f}, {8, 0.0f}};
  int frame = 0;
  for (auto [at, value] : expected) {
    Frames(at - frame, 0.25f);
    frame = at;
    EXPECT_FLOAT_EQ(v, value) << "frame " << at;
  }
}

TEST_F(SequenceTest, AnEndlessStepKeepsTheSequenceGoing) {
  // Pop in, then rock back and forth without end.
  auto* go = GameObject::Create("bag");
  Transform* t = go->transform();
  t->SetLocalScale({0, 0, 0});
  Sequence s = Sequence::Create()
                   .Append(Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                   .Append(Tween::RotateLocal(t, 20, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo));
  // One step that loops without end makes the whole length infinite, so code that computes with
  // Duration() must expect that.
  EXPECT_TRUE(std::isinf(s.Duration()));
  Frames(2, 0.25f);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(t->localEulerZ(), 20);
  // The rocking is now 1.25 s old: up by 0.5, back by 1.0, and halfway up again, which is 10
  // degrees.
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(t->localEulerZ(), 10);
  Frames(100, 0.25f);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, KillStopsEverythingInsideAndADeadTargetEndsIt) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int completes = 0;
  Tween inner = Tween::MoveX(a->transform(), 4, 1.0f).SetEase(Ease::Linear);
  Sequence s = Sequence::Create().Append(inner).Join(Tween::MoveX(b->transform(), 4, 1.0f)).OnComplete([&] { ++completes; });
  Frames(1, 0.25f);
  inner.Kill();  // refused: the sequence owns it
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(Log::Contains("inside a sequence"));
  Destroy(b);
  Frames(1, 0.25f);
  // Taken after the frame in which the sequence meets its destroyed target. The six frames after
  // it would carry the other move to its end if it still ran, so an unchanged x shows that one
  // dead target stops all the steps. Such an end is not a completion, and OnComplete stays silent.
  const float x = a->transform()->position().x;
  Frames(6, 0.25f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(a->transform()->position().x, x);
  EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, KillCompletingRunsTheRestAtOnce) {
  auto* go = GameObject::Create("wheel");
  std::vector<std::string> calls;
  Sequence s = Sequence::Create()
                   .Append(Tween::RotateBy(go->transform(), -720, 4.0f).SetEase(Ease::InOutCubic))
                   .AppendCallback([&] { calls.push_back("stopped"); })
                   .OnComplete([&] { calls.push_back("done"); });
  Frames(2, 0.25f);
  // Completing writes the final values, then runs the callbacks still ahead in timeline order and
  // OnComplete last, all inside this call and with no further frame. The angle is kept as -720 and
  // not wrapped to 0.
  s.Kill(true);
  EXPECT_FLOAT_EQ(go->transform()->localEulerZ(), -720);
  EXPECT_EQ(calls, (std::vector<std::string>{"stopped", "done"}));
}

TEST_F(SequenceTest, RefusesChangesThatWouldBreakIt) {
  auto* go = GameObject::Create("x");
  Tween step = Tween::Scale(go->transform(), 2.0f, 1.0f);
  Sequence s = Sequence::Create().Append(step);
  Sequence other = Sequence::Create().Append(step);  // already taken
  EXPECT_EQ(other.Duration(), 0.0f);
  s.Append(s);  // itself
  step.SetLoops(3);  // nested: would move the rest of the timeline
  EXPECT_EQ(s.Duration(), 1.0f);
  // The first frame starts the sequence and fixes its timeline.
  Frames(1, 0.25f);
  s.AppendInterval(5);  // started
  EXPECT_EQ(s.Duration(), 1.0f);
  Tween dead;
  s.Append(dead);
  // A lower bound: the test asks that refusals are logged, not how many lines they take.
  EXPECT_GE(Log::Count("Sequence:"), 3u);
}

}  // namespace
