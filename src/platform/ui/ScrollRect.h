#pragma once
// A scroll view: the content rectangle moves inside the viewport when the
// player drags it (or turns the mouse wheel over it), keeps gliding after a
// flick, and springs back (Elastic) or stops (Clamped) at its ends. The
// viewport clips the content. The normalised position runs from 0 (content
// scrolled to its bottom or left end) to 1 (its top or right end).
//
// The content is expected to be a child of the viewport (which defaults to the
// scroll view's own object).
#include "platform/core/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // this object's rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds the spring takes to pull the content back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 30;     // canvas units per wheel notch

  Event<Vector2> onValueChanged;  // the normalised position after it moved

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform* viewRect() const;
  // Both in the viewport's space; a content smaller than the view counts as
  // the view's size, grown about its pivot.
  bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
  Vector2 CalculateOffset(Vector2 delta) const;  // view space: how far the content is past its ends
  Vector2 ViewToContentParent(Vector2 v) const;  // a view-space vector in the content's parent space
  void SetContentAnchoredPosition(Vector2 p);
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float v);
  void EnsureMask();

  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_{};
  Vector2 contentStartPosition_{};
  Vector2 prevPosition_{};
  Vector2 lastNormalized_{-1, -1};
};

}  // namespace platform
