/*
 * Keeps an element stretched over its parent minus the safe-area insets, applying them on enable
 * and again when Update sees the insets or canvas scale differ from those last used.
 */
#include "platform/ui/SafeAreaFrame.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
float CanvasScale(const GameObject* go) {
  const Canvas* canvas = Canvas::RootOf(go);
  const float s = canvas ? canvas->scaleFactor() : 1;
  // Apply divides by this, so it must stay above zero.
  return s > 0 ? s : 1;
}
}  // namespace

void SafeAreaFrame::Apply() {
  const Screen::Insets& in = Screen::safeArea();
  const float s = CanvasScale(gameObject());
  // Stored before the early return below, so Update settles even when nothing needs writing.
  applied_ = in;
  scale_ = s;
  const Vector2 size{-static_cast<float>(in.left + in.right) / s, -static_cast<float>(in.top + in.bottom) / s};
  // Left 100 and right 0 at scale 2 give width -50 and shift 25: the left edge moves in 50, the
  // right stays.
  const Vector2 at{static_cast<float>(in.left - in.right) * 0.5f / s, static_cast<float>(in.bottom - in.top) * 0.5f / s};
  RectTransform* rt = RectTransform::Of(gameObject());
  const Vector2 lo{0, 0}, hi{1, 1}, mid{0.5f, 0.5f};
  if (rt->anchorMin() == lo && rt->anchorMax() == hi && rt->pivot() == mid && rt->sizeDelta() == size &&
      rt->anchoredPosition() == at)
    return;
  rt->Set(lo, hi, mid, size, at);
}

void SafeAreaFrame::OnEnable() { Apply(); }

void SafeAreaFrame::Update() {
  if (Screen::safeArea() == applied_ && CanvasScale(gameObject()) == scale_) return;
  Apply();
}

}  // namespace platform
