/*
 * Gives drawn elements their tinted colour, a rectangle hit test and the conversion from element
 * space to window pixels. Place keeps a turn apart as an angle and a pivot, while Bounds folds it
 * into an upright box. Both flip y against the screen height.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Selectable.h"

namespace platform {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

Color Graphic::tintedColor() const {
  Selectable* s = tintedBy_.get();
  // A leftover link is ignored once the Selectable is disabled or targets another graphic, so the
  // plain colour comes back.
  if (!s || !s->isActiveAndEnabled() || s->targetGraphic.get() != this) return color;
  return color * s->CurrentColor();
}

bool Graphic::HitTest(Vector2 local) const { return rectTransform()->rect().Contains(local); }

bool Graphic::Place(const Affine2& m, const RectTransform::Rect& r, ScreenPlacement& out) {
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  // Keeps sx and the rectangle's size from being zero in the divisions below.
  if (sx < 1e-6f || r.width <= 0 || r.height <= 0) return false;
  float cs = m.a / sx, sn = m.b / sx;
  float sy = m.c * -sn + m.d * cs;  // signed: negative when the element is mirrored
  if (std::fabs(sy) < 1e-6f) return false;
  float screenH = static_cast<float>(Screen::height());
  Vector2 origin{m.tx, m.ty};
  float y0 = r.y * sy, y1 = (r.y + r.height) * sy;
  float top = std::max(y0, y1);  // above the origin, before turning
  out.scaleX = sx;
  out.scaleY = std::fabs(sy);
  out.rect = {origin.x + r.x * sx, screenH - origin.y - top, r.width * sx, r.height * std::fabs(sy)};
  out.rotationDeg = std::atan2(sn, cs) * kRad2Deg;
  // Where the element's origin lies in the rectangle, from the top: with r.y 0, height 40 and sy
  // 1, top is 40 and the pivot is 1; with sy -1 both are 0.
  out.pivot = {-r.x / r.width, top / out.rect.height};
  out.flipY = sy < 0;
  return true;
}

PixelRect Graphic::Bounds(const Affine2& m, const RectTransform::Rect& r) {
  float screenH = static_cast<float>(Screen::height());
  Vector2 corners[4] = {m.Apply(r.min()), m.Apply({r.xMin(), r.yMax()}), m.Apply(r.max()),
                        m.Apply({r.xMax(), r.yMin()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, screenH - y1, x1 - x0, y1 - y0};
}

}  // namespace platform
