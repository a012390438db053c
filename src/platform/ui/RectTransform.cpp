/*
 * Computes element rectangles from anchors, pivot and size, and keeps each Transform's local
 * position in step with them. Rectangles and parent and child links are cached under a revision
 * number, so a change to any layout value makes every element look its own up again on next use.
 * Setters follow one order: Sync takes in outside moves, the count goes up, the value is stored,
 * then the element and its children are placed again.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {
namespace {
// Layout values set and RectTransforms made or destroyed; the hierarchy's own
// count joins it in layoutRevision().
std::uint64_t gLayoutChanges = 1;
}  // namespace

// Making or destroying one raises the count, so the raw parent and child pointers cached elsewhere
// are looked up again before they are next used.
RectTransform::RectTransform() { ++gLayoutChanges; }
RectTransform::~RectTransform() { ++gLayoutChanges; }
void RectTransform::OnDestroy() { ++gLayoutChanges; }

std::uint64_t RectTransform::layoutRevision() { return gLayoutChanges + Transform::uiHierarchyRevision(); }

RectTransform* RectTransform::Of(GameObject* go) {
  if (RectTransform* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  std::uint64_t key = layoutRevision();
  if (parentKey_ != key) {
    // Watched from here on, so that a move to another parent is seen.
    const_cast<Transform*>(transform())->WatchLayout();
    Transform* p = transform()->parent();
    parent_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (p) p->WatchLayout();
    parentKey_ = key;
  }
  return parent_;
}

// The reference is to the cached list itself, which a later call refills in place once the
// revision has moved.
const std::vector<RectTransform*>& RectTransform::childRects() const {
  std::uint64_t key = layoutRevision();
  if (childKey_ != key) {
    const_cast<Transform*>(transform())->WatchLayout();
    childRects_.clear();
    for (Transform* child : transform()->children()) {
      child->WatchLayout();
      if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) childRects_.push_back(rt);
    }
    childKey_ = key;
  }
  return childRects_;
}

// Sizes resolve up the parent chain. With a parent 800 wide, anchors at 0.25 and 0.75 and a
// sizeDelta of -20, the width is 400 - 20 = 380, and a pivot of 0.5 puts x at -190. Without a
// parent rectangle the size is sizeDelta alone.
RectTransform::Rect RectTransform::rect() const {
  std::uint64_t key = layoutRevision();
  if (rectKey_ == key) return rect_;
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  rectKey_ = key;
  return rect_;
}

// The result is relative to the parent's pivot, as a child's local position is. For a centred
// parent 800 wide, anchors 0.25 and 0.75 give -200 and 200; a pivot of 0 picks -200.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vector2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() const {
  Vector3 lp = transform()->localPosition();
  Vector2 local{lp.x, lp.y};
  // The first call adopts the position the Transform already has, so attaching this component does
  // not move the object.
  if (!synced_) {
    lastReference_ = AnchorReference();
    anchored_ = local - lastReference_;
    lastLocal_ = local;
    synced_ = true;
    return;
  }
  if (local != lastLocal_) {
    // Someone moved the Transform (a tween, SetParent keeping the world place):
    // that is the new placement, measured from the reference it was made against.
    anchored_ = local - lastReference_;
    lastLocal_ = local;
  }
}

void RectTransform::Apply() {
  Sync();
  Vector2 reference = AnchorReference();
  Vector2 local = reference + anchored_;
  Vector3 lp = transform()->localPosition();
  // Only x and y belong to the layout; z is passed through, and an element already in place is not
  // written.
  if (lp.x != local.x || lp.y != local.y) transform()->SetLocalPosition({local.x, local.y, lp.z});
  // Remembering what was written keeps the next Sync from taking it for an outside move.
  lastLocal_ = local;
  lastReference_ = reference;
}

void RectTransform::ApplyTree() {
  Apply();
  const std::vector<RectTransform*>& kids = childRects();
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->ApplyTree();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Must come before the assignment: otherwise the Sync inside Apply could find an unseen local
  // position and overwrite the new value with it.
  Sync();
  anchored_ = v;
  // Children need no placing, as their positions are relative to this element and its rectangle
  // has not changed.
  Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Sync();
  // The count must rise before ApplyTree, or the rectangles cached under the old count would be
  // used to place the children.
  if (v != anchorMin_) ++gLayoutChanges;
  anchorMin_ = v;
  ApplyTree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  if (v != anchorMax_) ++gLayoutChanges;
  anchorMax_ = v;
  ApplyTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  if (min != anchorMin_ || max != anchorMax_) ++gLayoutChanges;
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyTree();
}

// The anchored position is kept while the rectangle shifts around the pivot: at width 100, going
// from 0.5 to 0 moves x from -50 to 0, so the children's reference points move too.
void RectTransform::SetPivot(Vector2 v) {
  Sync();
  if (v != pivot_) ++gLayoutChanges;
  pivot_ = v;
  ApplyTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  if (v != sizeDelta_) ++gLayoutChanges;
  sizeDelta_ = v;
  ApplyTree();
}

// Solves the size formula of rect() for sizeDelta: to be 200 wide in a parent of 800 with anchors
// 0 and 1, it becomes -600.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 d = sizeDelta_;
  if (axis == 0)
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                        Vector2 anchoredPosition) {
  Sync();
  if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_)
    ++gLayoutChanges;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchored_ = anchoredPosition;
  ApplyTree();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2 m = transform()->LocalToWorld();
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
  Affine2 m = transform()->LocalToWorld();
  float det = m.a * m.d - m.b * m.c;
  // Tests the area scale, so flattening one axis is enough to fail; local is then left untouched.
  if (std::fabs(det) < 1e-12f) return false;
  local = m.Inverse().Apply(world);
  return true;
}

// Testing in the element's own space lets an upright comparison serve turned elements; points on
// the edge count as inside.
bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Vector2 local;
  return WorldToLocal(world, local) && rect().Contains(local);
}

}  // namespace platform
