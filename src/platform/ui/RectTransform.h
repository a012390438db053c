#pragma once
// Layout of a user-interface element inside its parent's rectangle.
//
// The object's Transform keeps the hierarchy, the local scale and the z
// rotation; this component places the Transform: the element's pivot sits at
// the anchor reference point (the anchors' box, sampled at the pivot) plus
// anchoredPosition, and its size is the anchors' box plus sizeDelta. Under a
// screen canvas the Transform's world position is therefore in screen pixels
// with y up, so "put the label at the screen point" is transform()->SetPosition.
//
// The Transform's local position and anchoredPosition are two views of the
// same placement: writing either moves the element (tweens may keep moving the
// Transform), and a change of the parent's size keeps anchoredPosition. Setters
// here re-place the element and its children at once; the UI system re-places
// the elements once a frame for changes made elsewhere, and only in a frame in
// which something they depend on changed.
//
// Each element keeps its parent's RectTransform, its children's and its own
// rectangle until a layout value or the hierarchy changes anywhere.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

class GameObject;

class RectTransform : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  // A rectangle in an element's own space (y up): x, y is the lower-left corner.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
  };

  // Fractions of the parent's rectangle: (0, 0) its lower-left, (1, 1) its upper-right.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  // Fraction of the element's own rectangle it turns and scales about.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // Size along one axis (0 = x, 1 = y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors, pivot, size and position in one go, e.g. a full-parent stretch:
  // Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).
  void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);

  // The element's rectangle around its pivot, in its own space (before its scale).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }

  // Corners in world space (screen pixels under a screen canvas), lower-left,
  // upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector2 out[4]) const;
  // Whether a world point falls inside the (turned, scaled) rectangle.
  bool ContainsWorldPoint(Vector2 world) const;
  // World point to this element's own space; false when the element is
  // squashed flat (a scale of 0) and no point maps back.
  bool WorldToLocal(Vector2 world, Vector2& local) const;

  // Places the Transform from the layout values; the UI system calls it each
  // frame, parents first.
  void Apply();
  // Apply() here and below.
  void ApplyTree();

  // The object's RectTransform, added when it has none. Builders use it: a
  // graphic added inside a builder only adds its own once the builder is done.
  static RectTransform* Of(GameObject* go);

  // The parent's RectTransform, or none at the top of a UI tree.
  RectTransform* parentRect() const;
  // The RectTransforms of the children that have one, in sibling order.
  const std::vector<RectTransform*>& childRects() const;

  // Counts every change a rectangle can depend on: a layout value set, a
  // RectTransform made or destroyed, the hierarchy changed.
  static std::uint64_t layoutRevision();

 private:
  Vector2 AnchorReference() const;  // the anchors' box sampled at the pivot, in the parent's space
  void Sync() const;                // picks up a local position written from outside

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchored_{};
  mutable Vector2 lastLocal_{};     // the local position last written or seen
  mutable Vector2 lastReference_{}; // the reference point anchored_ is measured from
  mutable bool synced_ = false;

  // Kept until layoutRevision() moves on.
  mutable RectTransform* parent_ = nullptr;
  mutable std::uint64_t parentKey_ = ~0ull;
  mutable Rect rect_{};
  mutable std::uint64_t rectKey_ = ~0ull;
  mutable std::vector<RectTransform*> childRects_;
  mutable std::uint64_t childKey_ = ~0ull;

 protected:
  void OnDestroy() override;
};

}  // namespace platform
