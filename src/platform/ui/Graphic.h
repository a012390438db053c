#pragma once
// Base of everything a canvas draws: a colour, whether the pointer can hit it,
// and the element's placement on screen. Subclasses draw through Draw2D.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Selectable;

// Where a graphic is drawn this frame.
struct UIDrawContext {
  Affine2 toScreen;  // element space to screen pixels (y up)
  float alpha = 1;   // opacity groups above, multiplied
};

// An element rectangle turned into Draw2D's terms (window pixels, y down).
struct ScreenPlacement {
  PixelRect rect;
  float rotationDeg = 0;
  Vector2 pivot{0.5f, 0.5f};  // fraction of rect, (0, 0) top-left
  bool flipY = false;         // mirrored (a negative scale)
  float scaleX = 1, scaleY = 1;  // screen pixels per element unit
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether the pointer stops here (and so whether the element counts as
  // "user interface under the pointer").
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }

  // Colour with the tint of the button or slider driving this graphic.
  Color tintedColor() const;

  // Draws the graphic; the canvas calls it in hierarchy order.
  virtual void Draw(const UIDrawContext& context) = 0;
  // Whether a point of the element's own space hits the graphic.
  virtual bool HitTest(Vector2 local) const;

  // Turns an element-space rectangle drawn with `toScreen` into window pixels;
  // false for rectangles squashed to nothing.
  static bool Place(const Affine2& toScreen, const RectTransform::Rect& local, ScreenPlacement& out);
  // The upright window-pixel box around a turned rectangle.
  static PixelRect Bounds(const Affine2& toScreen, const RectTransform::Rect& local);

 protected:
  void Awake() override;

 private:
  friend class Selectable;
  Handle<Selectable> tintedBy_;
};

}  // namespace platform
