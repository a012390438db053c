#include "platform/render/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace platform {
namespace {

FillPolygon Box(float u0, float v0, float u1, float v1) {
  FillPolygon p;
  p.points[0] = {u0, v0};
  p.points[1] = {u1, v0};
  p.points[2] = {u1, v1};
  p.points[3] = {u0, v1};
  p.count = 4;
  return p;
}

// Where the ray from the centre at `degrees` (counter-clockwise from +x, y up)
// leaves the square [-1, 1]², as texture coordinates.
Vector2 EdgePoint(float degrees) {
  float r = degrees * kDeg2Rad;
  float x = std::cos(r), y = std::sin(r);
  float m = std::max(std::fabs(x), std::fabs(y));
  x /= m;
  y /= m;
  return {(x + 1) * 0.5f, (1 - y) * 0.5f};
}

}  // namespace

FillPolygon ComputeFill(FillMethod method, int origin, float amount, bool clockwise) {
  amount = Mathf::Clamp01(amount);
  if (!(amount > 0)) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return origin == FillOrigin::Right ? Box(1 - amount, 0, 1, 1) : Box(0, 0, amount, 1);
    case FillMethod::Vertical:
      return origin == FillOrigin::Top ? Box(0, 0, 1, amount) : Box(0, 1 - amount, 1, 1);
    case FillMethod::Radial360: break;
  }
  if (amount >= 1) return Box(0, 0, 1, 1);
  // Start at the middle of the origin edge; turn by amount x 360 degrees.
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 360;
  float dir = clockwise ? -1.0f : 1.0f;  // on screen, clockwise turns towards -angle with y up
  FillPolygon p;
  p.points[p.count++] = {0.5f, 0.5f};
  p.points[p.count++] = EdgePoint(start);
  // Corners sit at 45 + 90k degrees; add those the sweep passes, in order.
  float first = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
  for (float a = first; (a - start) * dir < sweep; a += dir * 90) p.points[p.count++] = EdgePoint(a);
  p.points[p.count++] = EdgePoint(start + dir * sweep);
  return p;
}

}  // namespace platform
