/*
 * Passes user-interface drawing on to whichever Painter is active at that moment. Each drawing and
 * clip call looks it up afresh and does nothing when there is none, so callers need no check of
 * their own. Measuring goes straight to TextLayout and SpriteLibrary instead, which is why it
 * needs no painter.
 */
#include "platform/render/Draw2D.h"

#include "platform/render/Painter.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextLayout.h"

namespace platform {

void Draw2D::FillRect(const PixelRect& rect, Color color) {
  if (Painter* p = Painter::Active()) p->FillRect(rect, color);
}

void Draw2D::DrawSprite(std::string_view path, const PixelRect& rect, Color color, float rotationDeg, Vector2 pivot,
                        bool flipX, bool flipY) {
  if (Painter* p = Painter::Active()) p->Sprite(path, rect, color, rotationDeg, pivot, flipX, flipY);
}

void Draw2D::DrawSpriteFilled(std::string_view path, const PixelRect& rect, Color color, FillMethod method,
                              int origin, float amount, bool clockwise) {
  if (Painter* p = Painter::Active()) p->SpriteFilled(path, rect, color, method, origin, amount, clockwise);
}

void Draw2D::DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style, float rotationDeg,
                      Vector2 pivot) {
  if (Painter* p = Painter::Active()) p->Text(text, rect, style, rotationDeg, pivot);
}

Vector2 Draw2D::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
  // A width of 0 stands for no limit, so with wrap off maxWidth is ignored: 200 is passed on as 0.
  return TextLayout::Measure(text, style.fontSize, style.wrap ? maxWidth : 0, style.lineSpacing);
}

Vector2 Draw2D::SpriteNativeSize(std::string_view path) { return SpriteLibrary::Get().NativeSize(path); }

void Draw2D::PushClip(const PixelRect& rect) {
  if (Painter* p = Painter::Active()) p->PushClip(rect);
}

void Draw2D::PopClip() {
  if (Painter* p = Painter::Active()) p->PopClip();
}

bool Draw2D::drawing() { return Painter::Active() != nullptr; }

}  // namespace platform
