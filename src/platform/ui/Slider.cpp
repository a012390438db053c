/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track in UpdateDrag, then passes through SetNormalizedValue and
 * SetValue to Set, where every change of value ends up, so clamping, redrawing and notifying
 * happen in one place.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/Image.h"

namespace platform {

float Slider::Clamped(float v) const {
  // NaN compares unequal even to itself, so a stored one would make every later Set look like a
  // change.
  if (std::isnan(v)) v = minValue_;
  v = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min)) min = 0;
  if (std::isnan(max)) max = min;
  if (min > max) std::swap(min, max);
  minValue_ = min;
  maxValue_ = max;
  // Fits the old value to the new range and notifies if it moved: 8 becomes 5 under a range of 0
  // to 5.
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  float next = Clamped(v);
  bool changed = next != value_;
  // Stored and shown before the event, so a listener sees the new state.
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide 0 by 0.
  if (maxValue_ == minValue_) return 0;
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) v = 0;
  SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(v));
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    auto* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->SetFillAmount(n);  // a filled picture shows the value itself
    } else {
      // At n = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed; the other
      // axis stays full.
      Vector2 lo{0, 0}, hi{1, 1};
      if (reversed()) {
        (a == 0 ? lo.x : lo.y) = 1 - n;
      } else {
        (a == 0 ? hi.x : hi.y) = n;
      }
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed() ? 1 - n : n;
    Vector2 lo{0, 0}, hi{1, 1};
    (a == 0 ? lo.x : lo.y) = at;
    (a == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  // Stays zero for a press beside the handle, which then centres on the pointer.
  handleOffset_ = {};
  if (RectTransform* handle = handleRect.get()) {
    Vector2 local;
    if (handle->ContainsWorldPoint(eventData.position) && handle->WorldToLocal(eventData.position, local))
      handleOffset_ = local - handle->rect().center();
  }
  UpdateDrag(eventData);
}

// Even the smallest movement should change the value.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsInteractable()) return;
  UpdateDrag(eventData);
}

// The value under the pointer, measured across the rectangle the fill or the
// handle moves in (their parent).
void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
  RectTransform* area = moving ? moving->parentRect() : nullptr;
  if (!area) area = RectTransform::Of(gameObject());
  Vector2 local;
  if (!area->WorldToLocal(eventData.position, local)) return;
  local -= handleOffset_;
  RectTransform::Rect r = area->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  // With a track from -100 and 200 wide, local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  // Positions beyond the track are clamped by SetNormalizedValue.
  float t = ((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size;
  SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace platform
