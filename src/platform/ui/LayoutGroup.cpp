/*
 * Places a group's active children in a row, a column or a grid, and measures the room they take.
 * Arrange can first resize the group from ContentSize, then works out each child's centre as an
 * offset from the group's centre and hands it to Place. It ends by storing a signature of the
 * children and the layout revision, which Update compares each frame to decide whether to arrange
 * again. The revision is shared by all elements, so a layout change elsewhere wakes the group too.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Gives the caller its own list, so the loops in Arrange don't lean on the one childRects() keeps
// only until the layout revision moves.
std::vector<RectTransform*> ActiveChildren(const RectTransform* group) {
  std::vector<RectTransform*> out;
  for (RectTransform* child : group->childRects())
    if (child->gameObject()->activeSelf() && !child->gameObject()->destroyPending()) out.push_back(child);
  return out;
}

// Where a line of `length` starts inside [lo, hi] (along increasing values).
float LineStart(LayoutGroup::Align align, float lo, float hi, float length) {
  // Centred, a line of 320 in [-200, 200] starts at -160; one longer than the box sticks out
  // equally at both ends.
  switch (align) {
    case LayoutGroup::Align::Start: return lo;
    case LayoutGroup::Align::End: return hi - length;
    case LayoutGroup::Align::Center: break;
  }
  return (lo + hi) * 0.5f - length * 0.5f;
}

// A null `size` keeps the child's sizeDelta, which becomes its full size once both anchors sit on
// one point.
void Place(RectTransform* child, Vector2 centre, const Vector2* size) {
  const Vector2 mid{0.5f, 0.5f};
  const Vector2 wantSize = size ? *size : child->sizeDelta();
  // Writing unchanged values would move the layout revision and wake groups again for nothing.
  if (child->anchorMin() == mid && child->anchorMax() == mid && child->pivot() == mid &&
      child->sizeDelta() == wantSize && child->anchoredPosition() == centre)
    return;
  child->Set(mid, mid, mid, wantSize, centre);
}

}  // namespace

Vector2 LayoutGroup::ContentSize() const {
  const RectTransform* group = GetComponent<RectTransform>();
  if (!group) return {};
  const std::vector<RectTransform*> kids = ActiveChildren(group);
  const float n = static_cast<float>(kids.size());
  Vector2 inner{0, 0};
  if (axis == Axis::Grid) {
    const int cols = std::max(1, columns);
    // Rounds up: 5 children in 3 columns make (5 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
    // A grid with fewer children than columns is only as wide as the cells it fills.
    const int used = std::min(cols, static_cast<int>(kids.size()));
    if (!kids.empty())
      inner = {used * cellSize.x + (used - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  } else {
    const bool row = axis == Axis::Row;
    for (const RectTransform* k : kids) {
      const Vector2 s = k->sizeDelta();
      if (row) {
        inner.x += s.x;
        inner.y = std::max(inner.y, s.y);
      } else {
        inner.y += s.y;
        inner.x = std::max(inner.x, s.x);
      }
    }
    // Gaps lie between children, so an empty group must not gain a gap of -1 times the spacing.
    if (n > 1) (row ? inner.x : inner.y) += (n - 1) * (row ? spacing.x : spacing.y);
  }
  return {inner.x + padding.left + padding.right, inner.y + padding.top + padding.bottom};
}

void LayoutGroup::Arrange() {
  RectTransform* group = RectTransform::Of(gameObject());
  // The resize comes before rect() is read below, or the children would be placed in the old box.
  if (fitToContent) {
    const Vector2 want = ContentSize();
    if (group->sizeDelta() != want) group->SetSizeDelta(want);
  }
  const std::vector<RectTransform*> kids = ActiveChildren(group);
  const RectTransform::Rect r = group->rect();
  // The box the children go in, in the group's own space around its centre.
  const Vector2 centre = r.center();
  // Taking the centre away makes these edges offsets from the middle anchor, whatever the group's
  // own pivot.
  const float left = r.xMin() + padding.left - centre.x;
  const float right = r.xMax() - padding.right - centre.x;
  const float bottom = r.yMin() + padding.bottom - centre.y;
  const float top = r.yMax() - padding.top - centre.y;
  // Cross placement of one child of extent `e` in [lo, hi], Start at `startHigh`'s end.
  auto cross = [](Align a, float lo, float hi, float e, bool startHigh) {
    if (a == Align::Center) return (lo + hi) * 0.5f;
    const bool high = (a == Align::Start) == startHigh;
    return high ? hi - e * 0.5f : lo + e * 0.5f;
  };
  if (axis == Axis::Grid) {
    const int cols = std::max(1, columns);
    const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
    const int used = std::min(cols, static_cast<int>(kids.size()));
    const float blockW = used * cellSize.x + (used - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float x0 = LineStart(alignment, left, right, blockW);
    // Start = top: the block hangs from the top edge.
    const float y0 = crossAlignment == Align::Start  ? top
                     : crossAlignment == Align::End ? bottom + blockH
                                                    : (bottom + top) * 0.5f + blockH * 0.5f;
    for (size_t i = 0; i < kids.size(); ++i) {
      const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
      // Columns step right from x0 and rows step down from y0, as y points up; the half cell turns
      // a corner into a centre.
      const Vector2 at{x0 + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                       y0 - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
      Place(kids[i], at, &cellSize);
    }
  } else if (axis == Axis::Row) {
    float length = 0;
    for (const RectTransform* k : kids) length += k->sizeDelta().x;
    if (kids.size() > 1) length += static_cast<float>(kids.size() - 1) * spacing.x;
    // In a centred box of [-200, 200], widths 100 and 60 with spacing 20 give length 180, so x
    // starts at -90 and the centres land at -40 and 60.
    float x = LineStart(alignment, left, right, length);
    for (RectTransform* k : kids) {
      const Vector2 s = k->sizeDelta();
      Place(k, {x + s.x * 0.5f, cross(crossAlignment, bottom, top, s.y, true)}, nullptr);
      x += s.x + spacing.x;
    }
  } else {
    float length = 0;
    for (const RectTransform* k : kids) length += k->sizeDelta().y;
    if (kids.size() > 1) length += static_cast<float>(kids.size() - 1) * spacing.y;
    // Start = top: the line runs down from the top edge.
    const float start = LineStart(alignment, bottom, top, length);
    float y = alignment == Align::Start ? top : start + length;
    for (RectTransform* k : kids) {
      const Vector2 s = k->sizeDelta();
      Place(k, {cross(crossAlignment, left, right, s.x, false), y - s.y * 0.5f}, nullptr);
      y -= s.y + spacing.y;
    }
  }
  // Recorded after the writes above, so the group's own changes don't set off another pass next
  // frame.
  arranged_ = Signature();
  revision_ = RectTransform::layoutRevision();
}

std::uint64_t LayoutGroup::Signature() const {
  // Which children are on, and how many there are: a size change shows in
  // the layout revision.
  std::uint64_t sig = 1469598103934665603ull;
  if (const RectTransform* group = GetComponent<RectTransform>())
    for (const RectTransform* child : group->childRects()) {
      // Multiplying after each child makes the order count, and a switched-off child still mixes
      // in a 1.
      sig = (sig ^ (child->gameObject()->activeSelf() ? 2u : 1u)) * 1099511628211ull;
    }
  return sig;
}

void LayoutGroup::OnEnable() { Arrange(); }

void LayoutGroup::Update() {
  // Padding, spacing, alignment and the other public settings are in neither check; call Arrange()
  // after changing them.
  if (RectTransform::layoutRevision() == revision_ && Signature() == arranged_) return;
  Arrange();
}

}  // namespace platform
