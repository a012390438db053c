#pragma once
// Scalar helpers with the meanings game code relies on.
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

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

}  // namespace platform::Mathf
