/*
 * Draws a sprite in its element's rectangle, fading it by the groups' opacity, fitting it to the
 * sprite's shape if asked, then placing it on screen whole or partly filled.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace platform {

// NaN is caught first because it fails every ordered comparison a clamp could make.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  if (sprite.empty()) return;
  Vector2 native = Draw2D::SpriteNativeSize(sprite);
  if (native.x <= 0 || native.y <= 0) return;
  RectTransform* rt = rectTransform();
  rt->SetSizeWithCurrentAnchors(0, native.x);
  rt->SetSizeWithCurrentAnchors(1, native.y);
}

void Image::Draw(const UIDrawContext& context) {
  Color c = tintedColor();
  c.a *= context.alpha;
  if (c.a <= 0) return;
  RectTransform::Rect r = rectTransform()->rect();
  if (preserveAspect && !sprite.empty()) {
    Vector2 native = Draw2D::SpriteNativeSize(sprite);
    if (native.x > 0 && native.y > 0 && r.width > 0 && r.height > 0) {
      float spriteAspect = native.x / native.y;
      // The side with room to spare shrinks and the slack is halved: a square sprite in a 200 by
      // 100 rectangle gets width 100 and x moves right by 50.
      if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
  }
  ScreenPlacement p;
  if (!Graphic::Place(context.toScreen, r, p)) return;
  if (type == Type::Filled) {
    if (fillAmount_ <= 0) return;
    Draw2D::DrawSpriteFilled(sprite, p.rect, c, fillMethod, fillOrigin, fillAmount_, fillClockwise);
    return;
  }
  Draw2D::DrawSprite(sprite, p.rect, c, p.rotationDeg, p.pivot, false, p.flipY);
}

}  // namespace platform
