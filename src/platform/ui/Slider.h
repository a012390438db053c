#pragma once
// A slider or progress bar: a value between minValue and maxValue (0 to 1 by
// default), always clamped, shown by stretching the fill rectangle across its
// parent and placing the handle. Pressing or dragging on an interactable
// slider sets the value from the pointer; a progress bar is a slider that is
// not interactable.
#include "platform/core/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Handle<RectTransform> fillRect;    // stretched from the start to the value
  Handle<RectTransform> handleRect;  // placed at the value
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetRange(float min, float max);  // swapped when given the wrong way round; the value is clamped again

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers), then tells onValueChanged when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  Event<float> onValueChanged;

  // Re-places the fill and the handle for the value.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  Vector2 handleOffset_{};  // where on the handle the press landed, so the handle does not jump
};

}  // namespace platform
