/*
 * Keeps the screen's state in statics that last for the whole process, so Reset is registered with
 * the engine's resets during static initialisation to put the defaults back.
 */
#include "platform/render/Screen.h"

#include "platform/core/Resets.h"

namespace platform {

int Screen::width_ = kDesignWidth;
int Screen::height_ = kDesignHeight;
int Screen::targetFrameRate_ = 60;
bool Screen::neverSleep_ = false;
bool Screen::fullScreen_ = false;
Screen::Insets Screen::safeArea_{};

void Screen::SetSize(int w, int h) {
  // At least 1, because ScreenToDesign divides by both sides.
  width_ = w < 1 ? 1 : w;
  height_ = h < 1 ? 1 : h;
}

// At 2560 x 1440 both scales are 2, so design (100, 50) becomes (200, 1440 - 100) = (200, 1340);
// ScreenToDesign takes that back to (100, 50).
Vector2 Screen::DesignToScreen(Vector2 design) {
  float sx = static_cast<float>(width()) / kDesignWidth;
  float sy = static_cast<float>(height()) / kDesignHeight;
  return {design.x * sx, static_cast<float>(height()) - design.y * sy};
}

Vector2 Screen::ScreenToDesign(Vector2 screen) {
  float sx = static_cast<float>(kDesignWidth) / static_cast<float>(width());
  float sy = static_cast<float>(kDesignHeight) / static_cast<float>(height());
  return {screen.x * sx, (static_cast<float>(height()) - screen.y) * sy};
}

void Screen::SetSafeArea(const Insets& insets) {
  auto atLeastZero = [](int v) { return v < 0 ? 0 : v; };
  safeArea_ = {atLeastZero(insets.left), atLeastZero(insets.top), atLeastZero(insets.right), atLeastZero(insets.bottom)};
}

void Screen::Reset() {
  // These repeat the initial values at the top and must change together with them.
  width_ = kDesignWidth;
  height_ = kDesignHeight;
  targetFrameRate_ = 60;
  neverSleep_ = false;
  fullScreen_ = false;
  safeArea_ = {};
}

namespace {
[[maybe_unused]] const bool kResetRegistered = RegisterReset(ResetScope::Engine, "screen", &Screen::Reset);
}  // namespace

}  // namespace platform
