#include "enemies/SortingOrderLayer.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace game {

int SortingOrderLayer::OrderFor(float y, float yOff, float stepSize, int offset) {
  // nearbyint rounds halves to even in the default rounding mode.
  return offset + static_cast<int>(std::nearbyint(-(y + yOff) / stepSize));
}

void SortingOrderLayer::Apply() {
  if (!spriteRenderer) return;
  spriteRenderer->sortingOrder = OrderFor(transform()->position().y, yOffset, step, offsetOrder);
}

void SortingOrderLayer::OnEnable() {
  if (!spriteRenderer) spriteRenderer = GetComponent<platform::SpriteRenderer>();
  Apply();
  switch (updateType) {
    case UPDATE_TYPE::None:
      // Sorted once for good: the component is no longer needed.
      platform::Destroy(this);
      break;
    case UPDATE_TYPE::Repeat:
      repeat_ = StartCoroutine(RepeatApply());
      break;
    case UPDATE_TYPE::ActivationOnly:
      break;
  }
}

void SortingOrderLayer::OnDisable() {
  StopCoroutine(repeat_);
  repeat_ = {};
}

platform::Routine SortingOrderLayer::RepeatApply() {
  for (;;) {
    Apply();
    co_await platform::WaitForSeconds(0.2);
  }
}

}  // namespace game
