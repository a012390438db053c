#pragma once
// A container that places its children in a line or a grid, so a designer
// writes "a row of four cards, 14 apart" instead of four positions.
//
// The group owns its active children's placement: each is anchored and
// pivoted at the group's centre and moved to its place (a grid also sizes
// each child to the cell). Inactive children take no room. The children keep
// their own sizes in a row or a column.
//
//   Row:    left to right, `spacing.x` apart, the line placed by `alignment`
//           (Start = left) and each child by `crossAlignment` (Start = top).
//   Column: top to bottom, `spacing.y` apart, `alignment` Start = top,
//           `crossAlignment` Start = left.
//   Grid:   `columns` cells of `cellSize` a row, rows top to bottom, the block
//           placed by `alignment` across and `crossAlignment` down.
//
// `padding` keeps the children in from the group's edges; `fitToContent`
// sizes the group to its children plus the padding (for a group anchored at a
// point). The group arranges when it is switched on, when Arrange() is asked,
// and in the frame after a child comes or goes, is switched on or off or
// changes size; it writes only values that change, so a settled group costs
// a look at its children each frame and nothing else.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform;

class LayoutGroup : public Component {
 public:
  enum class Axis { Row, Column, Grid };
  enum class Align { Start, Center, End };
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Axis axis = Axis::Row;
  Padding padding;
  Vector2 spacing{0, 0};
  Align alignment = Align::Center;
  Align crossAlignment = Align::Center;
  int columns = 1;             // Grid
  Vector2 cellSize{100, 100};  // Grid
  bool fitToContent = false;

  // Places the active children now.
  void Arrange();
  // The size the children take, padding included.
  Vector2 ContentSize() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::uint64_t Signature() const;
  std::uint64_t arranged_ = 0;
  std::uint64_t revision_ = ~0ull;
};

}  // namespace platform
