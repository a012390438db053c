#pragma once
// The part of a rectangle a fill uncovers, as a polygon in the unit square
// (u right, v down, like texture coordinates). Every point is in plain sight
// of the first, so a triangle fan from it draws the shape.
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

namespace platform {

struct FillPolygon {
  std::array<Vector2, 8> points{};
  int count = 0;  // 0: nothing shows
};

FillPolygon ComputeFill(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace platform
