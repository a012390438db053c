/*
 * Moves the content by drag, by wheel and by code that sets a normalised position. Those calls
 * change the anchored position at once; LateUpdate then springs the content back, lets it glide or
 * measures the drag's speed, and reports a changed normalised position. Limits are worked out in
 * the viewport's space by ComputeBounds and CalculateOffset, and ViewToContentParent converts the
 * result to the space of anchored positions.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

// How far a content pulled `over` past its end is allowed to follow the
// finger: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize but never reaches it. For a view of 100, a pull of 100 gives about 35 and
  // a pull of 200 about 52. The sign follows `over`.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target; never overshoots.
float Spring(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target from either side; it then lands there and stops.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

bool Invert(const Affine2& m, Affine2& out) {
  // A transform scaled to zero on an axis has no inverse; `out` is then left untouched and callers
  // give up or use a fallback.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  out = m.Inverse();
  return true;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(gameObject());
}

void ScrollRect::EnsureMask() {
  RectTransform* v = viewRect();
  if (v && !v->gameObject()->GetComponent<RectMask>()) v->gameObject()->AddComponent<RectMask>();
}

void ScrollRect::OnEnable() {
  EnsureMask();
  // Otherwise the first drag speed would be measured from an outdated position and come out as a
  // huge jump.
  if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
  // Without this, a drag cut short by disabling would go on after enabling; now OnDrag does
  // nothing until a new OnBeginDrag.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& cb) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  RectTransform::Rect vr = v->rect();
  view = {vr.min(), vr.max()};
  Affine2 toView;
  if (!Invert(v->transform()->LocalToWorld(), toView)) return false;
  // Content to world to view. All four corners are taken below, so scaled or rotated content
  // yields its enclosing box.
  Affine2 m = toView * c->transform()->LocalToWorld();
  RectTransform::Rect r = c->rect();
  Vector2 corners[4] = {m.Apply(r.min()), m.Apply({r.xMin(), r.yMax()}), m.Apply(r.max()), m.Apply({r.xMax(), r.yMin()})};
  cb = {corners[0], corners[0]};
  for (const Vector2& p : corners) {
    cb.min = {std::min(cb.min.x, p.x), std::min(cb.min.y, p.y)};
    cb.max = {std::max(cb.max.x, p.x), std::max(cb.max.y, p.y)};
  }
  // A content smaller than the view behaves as if it filled it, placed by its pivot.
  Vector2 size = cb.size();
  Vector2 center = (cb.min + cb.max) * 0.5f;
  Vector2 excess = view.size() - size;
  Vector2 pivot = c->pivot();
  // Example on y: view -100 to 0, content -40 to 0, pivot 1. The centre goes from -20 to -20 - 60
  // * 0.5 = -50 and the size to 100, so the box equals the view and no offset arises.
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.size().y;
  }
  cb = {center - size * 0.5f, center + size * 0.5f};
  return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view, cb;
  if (!ComputeBounds(view, cb)) return offset;
  // delta is a move not made yet; the result is what must be added to it to close the gap. View 0
  // to 100, content 0 to 300, delta 20 on x: the left edge lands at 20, so the offset is -20.
  // ComputeBounds makes the content at least as large as the view, so only one end can gape.
  Vector2 min = cb.min + delta, max = cb.max + delta;
  if (horizontal) {
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (vertical) {
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

Vector2 ScrollRect::ViewToContentParent(Vector2 v) const {
  RectTransform* c = content.get();
  if (!c) return v;
  Affine2 viewM = viewRect()->transform()->LocalToWorld();
  Transform* parent = c->transform()->parent();
  Affine2 parentM = parent ? parent->LocalToWorld() : Affine2{};
  Affine2 inv;
  if (!Invert(parentM, inv)) return v;
  // ApplyVector leaves out translation, as v is a distance and not a point.
  return inv.ApplyVector(viewM.ApplyVector(v));
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  // A locked axis keeps its present value, whatever the drag, wheel or spring asked for.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) c->SetAnchoredPosition(p);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view, cb;
  if (!ComputeBounds(view, cb)) return 0;
  float viewMin = axis == 0 ? view.min.x : view.min.y;
  float contentMin = axis == 0 ? cb.min.x : cb.min.y;
  float hidden = (axis == 0 ? cb.size().x - view.size().x : cb.size().y - view.size().y);
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (hidden <= 0) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
  if (std::isnan(v)) return;
  Bounds view, cb;
  RectTransform* c = content.get();
  if (!c || !ComputeBounds(view, cb)) return;
  float viewMin = axis == 0 ? view.min.x : view.min.y;
  float contentMin = axis == 0 ? cb.min.x : cb.min.y;
  float hidden = (axis == 0 ? cb.size().x - view.size().x : cb.size().y - view.size().y);
  // The inverse of NormalizedOnAxis: view from 0, 200 hidden, v 0.25 puts the content's lower edge
  // at -50. v is not clamped, so a value outside 0 to 1 places the content past an end.
  float wanted = viewMin - v * hidden;
  Vector2 delta{};
  (axis == 0 ? delta.x : delta.y) = wanted - contentMin;
  if (std::fabs(wanted - contentMin) < 0.001f) return;
  Vector2 p = c->anchoredPosition() + ViewToContentParent(delta);
  c->SetAnchoredPosition(p);  // both axes allowed here: code scrolls even a view the player cannot
  // A glide still running would carry the content away from the place just set.
  velocity_ = {};
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedOnAxis(0, p.x);
  SetNormalizedOnAxis(1, p.y);
}

// The press alone halts a glide, before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  // From where the press began, so the content does not lag the finger by the drag threshold.
  if (!viewRect()->WorldToLocal(eventData.pressPosition, pointerStartLocal_)) return;
  contentStartPosition_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* c = content.get();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!viewRect()->WorldToLocal(eventData.position, local)) return;
  // Worked out from the start of the drag and not from the last event, so errors and rubber-band
  // shortening do not add up.
  Vector2 position = contentStartPosition_ + ViewToContentParent(local - pointerStartLocal_);
  // How far past its ends the content would be; Clamped stops there, Elastic gives a little.
  Vector2 offset = ViewToContentParent(CalculateOffset(position - c->anchoredPosition()));
  position += offset;
  // The offset has put the content exactly at its end; Elastic takes part of that back. Pulled 20
  // too far in a view of 100, offset is -20 and RubberDelta about -9.9, which leaves the content
  // 9.9 past the end.
  if (movementType == MovementType::Elastic) {
    Bounds view, cb;
    if (ComputeBounds(view, cb)) {
      if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
      if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;  // the wheel turned away from the player brings the top into view
  // A view with one axis takes the stronger wheel direction, so an ordinary wheel also moves a
  // horizontal list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position += ViewToContentParent(CalculateOffset(position - c->anchoredPosition()));
  // Softens the spring in the next LateUpdate, which then clears it.
  scrolling_ = true;
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  EnsureMask();
  // Unscaled, so scrolling still works while the game's time scale is 0.
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) {
    Vector2 offset = ViewToContentParent(CalculateOffset({}));
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
      Vector2 position = c->anchoredPosition();
      float* pos[2] = {&position.x, &position.y};
      float* vel[2] = {&velocity_.x, &velocity_.y};
      float off[2] = {offset.x, offset.y};
      // Each axis picks its own case, so one can spring while the other glides. Raising
      // decelerationRate to dt makes the glide independent of frame rate: 0.135 keeps about 0.967
      // of the speed over 1/60 s. Speeds under 1 are cut to 0, since the decay alone would never
      // end.
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && off[axis] != 0) {
          float smooth = scrolling_ ? elasticity * 3 : elasticity;
          *pos[axis] = Spring(*pos[axis], *pos[axis] + off[axis], *vel[axis], smooth, dt);
          if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
        } else if (inertia) {
          *vel[axis] *= std::pow(decelerationRate, dt);
          if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
          *pos[axis] += *vel[axis] * dt;
        } else {
          *vel[axis] = 0;
        }
      }
      if (movementType == MovementType::Clamped)
        position += ViewToContentParent(CalculateOffset(position - c->anchoredPosition()));
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
      // Blended over several frames, a sixth of the way at 60 frames a second. One uneven frame
      // does not decide the flick, and holding still before release lets the speed fade.
      velocity_ = Mathf::Lerp(velocity_, measured, dt * 10);
    }
  }
  scrolling_ = false;
  // Must follow every move above, as the next frame measures the drag from here.
  prevPosition_ = c->anchoredPosition();
  Vector2 n = normalizedPosition();
  if (n != lastNormalized_) {
    // -1, -1 marks that nothing has been recorded yet; the starting position is stored without an
    // event.
    bool first = lastNormalized_ == Vector2{-1, -1};
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(n);
  }
}

}  // namespace platform
