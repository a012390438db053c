/*
 * Checks the math helpers in three ways: the transform matrix bit by bit, the smoothing against
 * the closed form of its spring and fixed reference values, and the rest by tables or single
 * worked values. The tests share no state. The smoothing keeps its velocity in the caller's
 * variable between calls, so a value and its velocity belong together and a new run must reset
 * both.
 */
#include "platform/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/DetMath.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

// A transform's matrix is the same to the bit whether or not the turn is
// worked out: unturned levels skip the sine and cosine.
TEST(MathfTest, TransformMatricesMatchTheTrigonometryToTheBit) {
  // Zero and minus zero compare equal but differ in their sign bit, which carries over into the
  // sine, so a shortcut for unturned transforms has to keep the signs of the zeros. The comparison
  // uses memcmp because == would not notice.
  for (float degrees : {0.0f, -0.0f, 90.0f, -30.0f, 1e-30f}) {
    for (Vector2 s : {Vector2{1, 1}, Vector2{-1, 2}, Vector2{0.5f, -3}}) {
      const float rad = degrees * kDeg2Rad;
      const float cs = DetMath::Cos(rad), sn = DetMath::Sin(rad);
      const Affine2 want{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 4, -2};
      const Affine2 got = Affine2::TRS({4, -2}, degrees, s);
      EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << degrees << " degrees, scale " << s.x << "," << s.y;
    }
  }
}

// A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values outside the int range
// stop at its ends, and NaN gives 0. The lowest int is written as a difference because 2147483648
// does not fit an int.
TEST(MathfTest, RoundToIntRoundsHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  for (Case c : {Case{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {-2.5f, -2}, {-3.5f, -4}, {2.49f, 2},
                 {2.51f, 3}, {-0.4f, 0}, {1e10f, 2147483647}, {-1e10f, -2147483647 - 1}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
  // Floor goes down, not towards zero, so -0.5 gives -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
}

// The smoothing must follow the critically damped spring x(t) = target - d (1 + w t) e^(-w t),
// w = 2 / smoothTime, which is what "reaches the target in about smoothTime" means.
TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedSpring) {
  const float smoothTime = 0.1f, target = 2, dt = 1.0f / 60;
  float value = 0, velocity = 0;
  const double w = 2 / smoothTime;
  for (int frame = 1; frame <= 30; ++frame) {
    value = Mathf::SmoothDamp(value, target, velocity, smoothTime, Mathf::Infinity, dt);
    double t = frame * dt;
    // The start is 0, so the distance d equals the target. At frame 6, t is 0.1 and w t is 2,
    // which gives 2 - 2 * 3 * e^-2, about 1.19.
    double expected = target - target * (1 + w * t) * std::exp(-w * t);
    ASSERT_NEAR(value, expected, 2e-3) << "frame " << frame;
    ASSERT_LE(value, target);  // never overshoots
  }
  // Reference values of the formulation (first frame and the tenth).
  value = 0, velocity = 0;
  value = Mathf::SmoothDamp(value, target, velocity, smoothTime, Mathf::Infinity, dt);
  EXPECT_NEAR(value, 0.0889184f, 1e-5);
  EXPECT_NEAR(velocity, 9.55541f, 1e-3);
  // Starts at 2 because the first step was taken above; the values below are those after ten steps
  // in all.
  for (int i = 2; i <= 10; ++i) value = Mathf::SmoothDamp(value, target, velocity, smoothTime, Mathf::Infinity, dt);
  EXPECT_NEAR(value, 1.69029f, 1e-4);
  EXPECT_NEAR(velocity, 4.76479f, 1e-3);
}

TEST(MathfTest, SmoothDampCapsSpeedAndSurvivesPausedFrames) {
  float value = 0, velocity = 0;
  // Ten frames are a sixth of a second, so at a top speed of 5 the value could cover at most 0.83
  // of the 10.
  for (int i = 0; i < 10; ++i) value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 5, 1.0f / 60);
  EXPECT_NEAR(value, 0.490536f, 1e-4);
  EXPECT_NEAR(velocity, 4.36955f, 1e-3);
  EXPECT_LE(velocity, 5.0f);

  // A paused frame (time scale 0) at rest on the target: nothing moves, and the
  // velocity stays a number instead of 0 / 0.
  float v = 0;
  EXPECT_EQ(Mathf::SmoothDamp(3, 3, v, 0.1f, Mathf::Infinity, 0), 3);
  EXPECT_EQ(v, 0);
  // Away from the target a paused frame must also keep the velocity, so that the motion carries on
  // unchanged when time runs again.
  v = 1.5f;
  EXPECT_EQ(Mathf::SmoothDamp(1, 3, v, 0.1f, Mathf::Infinity, 0), 1);
  EXPECT_EQ(v, 1.5f);
}

TEST(MathfTest, VectorSmoothDampMatchesTheScalarAlongAnAxisAndStopsOnTarget) {
  Vector2 pos{}, vel{};
  float x = 0, vx = 0;
  for (int i = 0; i < 20; ++i) {
    // The target lies on the x axis, so the vector form must agree with the scalar one there and
    // leave y at exactly 0.
    pos = Mathf::SmoothDamp(pos, Vector2{4, 0}, vel, 0.2f, Mathf::Infinity, 0.02f);
    x = Mathf::SmoothDamp(x, 4, vx, 0.2f, Mathf::Infinity, 0.02f);
    ASSERT_NEAR(pos.x, x, 1e-5);
    ASSERT_EQ(pos.y, 0);
  }
  Vector3 p3{1, 1, 1}, v3{};
  // Ten seconds of frames, long enough to settle on all three axes despite the speed cap of 3.
  for (int i = 0; i < 600; ++i) p3 = Mathf::SmoothDamp(p3, Vector3{-1, 2, 0}, v3, 0.1f, 3, 1.0f / 60);
  EXPECT_NEAR(p3.x, -1, 1e-4);
  EXPECT_NEAR(p3.y, 2, 1e-4);
  EXPECT_NEAR(p3.z, 0, 1e-4);
  Vector2 v2{};
  EXPECT_EQ(Mathf::SmoothDamp(Vector2{1, 1}, Vector2{1, 1}, v2, 0.1f, Mathf::Infinity, 0), (Vector2{1, 1}));
  EXPECT_TRUE(std::isfinite(v2.x) && std::isfinite(v2.y));
}

TEST(MathfTest, MoveTowardsNeverPassesTheTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 4), -4);
  EXPECT_EQ(Mathf::MoveTowards(5, 10, -1), 4);  // a negative step moves away
  // The distance is 5, so a step of 2.5 goes half way. The step of 6 below is longer than the
  // distance and lands exactly on the target.
  EXPECT_EQ(Mathf::MoveTowards(Vector2{0, 0}, Vector2{3, 4}, 2.5f), (Vector2{1.5f, 2}));
  EXPECT_EQ(Mathf::MoveTowards(Vector2{0, 0}, Vector2{3, 4}, 6), (Vector2{3, 4}));
  // Already there: the distance is 0 and must not be divided by.
  EXPECT_EQ(Mathf::MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 1}, 1), (Vector3{1, 1, 1}));
  Vector3 v = Mathf::MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 1);
  EXPECT_FLOAT_EQ(v.z, 1);
}

// The angle has no sign, so (1, 1) and (1, -1) both give 45. A zero vector has no direction and
// gives 0.
TEST(MathfTest, AngleIsUnsignedDegreesAndZeroForNoDirection) {
  struct Case {
    Vector2 to;
    float degrees;
  };
  // From (1, 0), as a soldier measures its aim.
  for (Case c : {Case{{0, 5}, 90}, {{3, 0}, 0}, {{-2, 0}, 180}, {{1, 1}, 45}, {{1, -1}, 45}, {{-1, -1}, 135},
                 {{0, 0}, 0}}) {
    EXPECT_NEAR(Mathf::Angle({1, 0}, c.to), c.degrees, 1e-4) << c.to.x << "," << c.to.y;
  }
  EXPECT_EQ(Mathf::Angle({1e-9f, 0}, {0, 1e-9f}), 0);  // lengths' product below 1e-15
}

TEST(MathfTest, SmallHelpers) {
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625 of the way to 10. In the next line t is
  // 2 and is held at 1.
  EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
  EXPECT_NEAR(Mathf::Repeat(7.5f, 3), 1.5f, 1e-5);
  EXPECT_NEAR(Mathf::Repeat(-1, 3), 2, 1e-5);
  EXPECT_EQ(Mathf::Repeat(5, 0), 0);
  // The value climbs to 2 and turns back: 3.5 is 1.5 past the turn, which leaves 0.5.
  EXPECT_NEAR(Mathf::PingPong(3.5f, 2), 0.5f, 1e-5);
  EXPECT_NEAR(Mathf::PingPong(1.25f, 2), 1.25f, 1e-5);
  // The short way round, with a sign: from 350 to 10 is 20 forwards, not 340 back. An exact half
  // turn comes out positive, and whole turns drop out.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
  EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20, 1e-4);
  EXPECT_NEAR(Mathf::DeltaAngle(0, 180), 180, 1e-4);
  EXPECT_NEAR(Mathf::DeltaAngle(0, 720 + 90), 90, 1e-4);
}

}  // namespace
