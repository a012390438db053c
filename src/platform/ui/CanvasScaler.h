#pragma once
// How big the user interface is drawn on a given screen. With ScaleWithScreenSize
// the canvas is laid out at the reference resolution's size and scaled to the
// screen: matchWidthOrHeight 0 keeps the reference width, 1 the reference
// height, values between blend the two (on a log scale, so 0.5 treats a screen
// twice as wide and half as high the same as the reference). With the Expand
// match the canvas is never smaller than the reference in either direction: a
// screen narrower than the reference shape gets more canvas height, a wider one
// more width, so a layout made for the reference always fits.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;  // 0 = width, 1 = height; clamped to 0..1 when used
  float scaleFactor = 1;         // ConstantPixelSize: screen pixels per canvas unit

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace platform
