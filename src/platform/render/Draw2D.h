#pragma once
// Screen-space drawing for the user interface and the desktop overlays.
//
// Coordinates are window pixels with (0, 0) at the top-left corner and y growing
// downwards (unlike Camera and Input, whose screen points have y up from the
// bottom-left). Calls made while the renderer runs its overlays
// (RenderSystem::AddOverlay) are collected and drawn in batches: consecutive
// quads that share a texture and a clip go out as one draw call, so keep
// drawing in paint order and let the batcher merge.
//
// Outside an overlay turn, or when nothing renders (headless runs without a
// screenshot), the drawing calls do nothing. Measuring always answers, so
// layout is the same with and without a picture.
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

// A rectangle in window pixels, top-left corner and size.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const PixelRect& o) const {
    return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
  }
  constexpr bool operator==(const PixelRect&) const = default;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts, by method:
//   Horizontal: Left = 0, Right = 1
//   Vertical:   Bottom = 0, Top = 1
//   Radial360:  Bottom = 0, Right = 1, Top = 2, Left = 3 (the sweep starts at
//               that edge's middle and turns clockwise or counter-clockwise)
namespace FillOrigin {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Bottom = 0;
inline constexpr int Top = 1;
inline constexpr int RadialBottom = 0;
inline constexpr int RadialRight = 1;
inline constexpr int RadialTop = 2;
inline constexpr int RadialLeft = 3;
}  // namespace FillOrigin

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  int fontSize = 14;          // pixel size of the font
  Color color = Color::White();  // alpha included; changing it never re-renders the text
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;           // break lines at the rect's width: Latin at spaces, Chinese between characters
  float lineSpacing = 1;      // multiple of the font's line height
  // An outline round the glyphs, drawn with them as one picture: outlinePx
  // pixels wide in outlineColor (its alpha ignored: the text's alpha fades
  // both), reaching outlineDropPx pixels further below. 0: plain glyphs.
  int outlinePx = 0;
  int outlineDropPx = 0;
  Color outlineColor = Color::Black();
  constexpr bool operator==(const TextStyle&) const = default;
};

class Draw2D {
 public:
  static void FillRect(const PixelRect& rect, Color color);

  // Draws the sprite at `resourcePath` stretched over `rect`, tinted by `color`.
  // The rect turns by `rotationDeg` (counter-clockwise on screen, like a
  // transform's z rotation) around `pivot`, given as a fraction of the rect with
  // (0, 0) its top-left and (1, 1) its bottom-right corner. An empty path fills
  // the rect with the colour, like an image without a sprite. A missing sprite
  // logs once and draws nothing (a magenta box in debug builds).
  static void DrawSprite(std::string_view resourcePath, const PixelRect& rect, Color color = Color::White(),
                         float rotationDeg = 0, Vector2 pivot = {0.5f, 0.5f}, bool flipX = false,
                         bool flipY = false);

  // Draws the part of the sprite that a fill of `amount` (clamped to 0..1)
  // uncovers, starting at `origin` (see FillOrigin). `clockwise` only matters
  // for radial fills. An empty path fills with the plain colour.
  static void DrawSpriteFilled(std::string_view resourcePath, const PixelRect& rect, Color color,
                               FillMethod method, int origin, float amount, bool clockwise = true);

  // Lays `text` out inside `rect` (line breaks, wrapping, alignment) and draws
  // it, turned like DrawSprite. Text that does not fit overflows the rect;
  // push a clip to cut it. The picture of a text is rendered once and reused
  // until its text, font size, wrap width, alignment or line spacing change.
  static void DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style,
                       float rotationDeg = 0, Vector2 pivot = {0.5f, 0.5f});

  // Size in pixels of `text` laid out with `style`; maxWidth <= 0 keeps every
  // line unbroken except at '\n'. Only fontSize, wrap and lineSpacing matter.
  static Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);

  // The sprite's own size in pixels (an SVG's declared size, a PNG's pixels);
  // (0, 0) for a missing sprite.
  static Vector2 SpriteNativeSize(std::string_view resourcePath);

  // Clip rectangles nest: each push intersects with the clip already in force.
  // Every push needs its pop within the same overlay turn; the renderer drops
  // what is left open at the end of a turn (and says so in the log).
  static void PushClip(const PixelRect& rect);
  static void PopClip();

  // True while an overlay turn collects drawing.
  static bool drawing();
};

}  // namespace platform
