#pragma once
// Scalar helpers with the meanings game code relies on.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/DetMath.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace platform::Mathf {

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// Eases from `from` to `to` with zero slope at both ends; t is clamped to [0, 1].
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// Steps towards target by at most maxDelta and never past it; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 d = target - current;
  float sq = d.SqrMagnitude();
  if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float sq = d.SqrMagnitude();
  if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

// Critically damped spring towards target (the classic game-engine smoothing):
// smoothTime is roughly the time to reach the target, currentVelocity is the
// caller's state, maxSpeed caps the speed. Never overshoots. A frame of zero
// length (time scale 0) leaves value and velocity as they are.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    // Arrived (or would pass it): stop on the target. The velocity left is
    // (output - target) / deltaTime, which is 0, and dividing would give NaN
    // in a paused frame.
    output = originalTo;
    currentVelocity = 0;
  }
  return output;
}

namespace detail {
// The vector smoothing of SmoothDamp, for N components.
template <int N>
inline void SmoothDampN(const float* current, float* target, float* velocity, float* out,
                        float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change[N], originalTo[N];
  float sqDist = 0;
  for (int i = 0; i < N; ++i) {
    change[i] = current[i] - target[i];
    originalTo[i] = target[i];
    sqDist += change[i] * change[i];
  }
  float maxChange = maxSpeed * smoothTime;
  if (sqDist > maxChange * maxChange) {
    float mag = std::sqrt(sqDist);
    for (int i = 0; i < N; ++i) change[i] = change[i] / mag * maxChange;
  }
  float overshoot = 0;
  for (int i = 0; i < N; ++i) {
    target[i] = current[i] - change[i];
    float temp = (velocity[i] + omega * change[i]) * deltaTime;
    velocity[i] = (velocity[i] - omega * temp) * exp;
    out[i] = target[i] + (change[i] + temp) * exp;
    overshoot += (originalTo[i] - current[i]) * (out[i] - originalTo[i]);
  }
  if (overshoot > 0) {
    for (int i = 0; i < N; ++i) {
      out[i] = originalTo[i];
      velocity[i] = 0;
    }
  }
}
}  // namespace detail

inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
  float c[2] = {current.x, current.y}, t[2] = {target.x, target.y};
  float v[2] = {currentVelocity.x, currentVelocity.y}, o[2];
  detail::SmoothDampN<2>(c, t, v, o, smoothTime, maxSpeed, deltaTime);
  currentVelocity = {v[0], v[1]};
  return {o[0], o[1]};
}
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
  float c[3] = {current.x, current.y, current.z}, t[3] = {target.x, target.y, target.z};
  float v[3] = {currentVelocity.x, currentVelocity.y, currentVelocity.z}, o[3];
  detail::SmoothDampN<3>(c, t, v, o, smoothTime, maxSpeed, deltaTime);
  currentVelocity = {v[0], v[1], v[2]};
  return {o[0], o[1], o[2]};
}

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) {
  // Out-of-range values (and NaN) saturate instead of overflowing the cast.
  float r = std::nearbyint(v);
  if (!(r > -2147483648.0f)) return r != r ? 0 : std::numeric_limits<int>::min();
  if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}
inline int FloorToInt(float v) { return RoundToInt(std::floor(v)); }
inline int CeilToInt(float v) { return RoundToInt(std::ceil(v)); }

// Unsigned angle in degrees between two directions, 0 to 180; 0 when either is
// (nearly) zero.
inline float Angle(Vector2 from, Vector2 to) {
  double denominator = std::sqrt(static_cast<double>(from.SqrMagnitude()) * to.SqrMagnitude());
  if (denominator < 1e-15) return 0;
  double dot = std::clamp(Vector2::Dot(from, to) / denominator, -1.0, 1.0);
  return static_cast<float>(DetMath::Acos(dot)) * kRad2Deg;
}

// t wrapped into [0, length); 0 for a length that is not positive.
inline float Repeat(float t, float length) {
  if (!(length > 0)) return 0;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

}  // namespace platform::Mathf
