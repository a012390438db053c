/*
 * Measures and draws a label with Draw2D, at a fixed font size or the largest that fits its box.
 * drawnFontSize answers in canvas units, which Draw scales to screen pixels. Both measuring and
 * drawing take their style from StyleAt, so they wrap and space lines alike.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace platform {

TextStyle Text::StyleAt(int size) const {
  TextStyle s;
  s.fontSize = std::max(1, size);
  s.color = color;
  // The alignment values run in rows of three: 5 gives column 2 and row 1.
  int a = static_cast<int>(alignment);
  s.hAlign = static_cast<HAlign>(a % 3);
  s.vAlign = static_cast<VAlign>(a / 3);
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  return s;
}

int Text::drawnFontSize() const {
  if (!resizeTextForBestFit) return fontSize;
  Vector2 box = rectTransform()->rect().size();
  int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  int hi = std::max(lo, resizeTextMaxSize);
  // Reuses the last search while its inputs are unchanged. Another setting that affects the
  // measured size must be compared here and stored below.
  if (fitText_ == text && fitBox_ == box && fitMin_ == lo && fitMax_ == hi && fitSpacing_ == lineSpacing &&
      fitWrap_ == wrap)
    return fitSize_;
  // The largest size that fits; the smallest when none does.
  int best = lo;
  // Halving relies on larger sizes never measuring smaller. For 10 to 40 it tries 25, then 33 or
  // 17.
  int a = lo, b = hi;
  while (a <= b) {
    int mid = a + (b - a) / 2;
    Vector2 m = Draw2D::MeasureText(text, StyleAt(mid), wrap ? box.x : 0);
    if (m.x <= box.x + 0.5f && m.y <= box.y + 0.5f) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  fitText_ = text;
  fitBox_ = box;
  fitMin_ = lo;
  fitMax_ = hi;
  fitSpacing_ = lineSpacing;
  fitWrap_ = wrap;
  fitSize_ = best;
  return best;
}

Vector2 Text::preferredSize() const {
  float width = wrap ? rectTransform()->rect().width : 0;
  return Draw2D::MeasureText(text, StyleAt(drawnFontSize()), width);
}

void Text::Draw(const UIDrawContext& context) {
  if (text.empty()) return;
  Color c = tintedColor();
  c.a *= context.alpha;
  if (c.a <= 0) return;
  ScreenPlacement p;
  if (!Graphic::Place(context.toScreen, rectTransform()->rect(), p)) return;
  // Laid out in screen pixels at the canvas's scale, so the glyphs stay sharp.
  TextStyle style = StyleAt(static_cast<int>(std::lround(static_cast<float>(drawnFontSize()) * p.scaleY)));
  // Replaces StyleAt's plain colour, which lacks the control's tint and the group's opacity.
  style.color = c;
  if (outlineWidth > 0) {
    // At least a pixel, so a small canvas keeps its outlines.
    style.outlinePx = std::max(1, static_cast<int>(std::lround(outlineWidth * p.scaleY)));
    style.outlineDropPx = std::max(0, static_cast<int>(std::lround(outlineDrop * p.scaleY)));
    style.outlineColor = outlineColor;
  }
  Draw2D::DrawText(text, p.rect, style, p.rotationDeg, p.pivot);
}

}  // namespace platform
