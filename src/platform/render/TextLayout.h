#pragma once
// Line breaking for the game's texts: explicit '\n' always breaks; with a
// width limit, Latin text breaks at spaces and Chinese text between any two
// characters, except that closing punctuation never starts a line and opening
// punctuation never ends one. A word longer than the limit is cut.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct _TTF_Font;

namespace platform {

struct TextLine {
  uint32_t begin = 0, end = 0;  // byte range in the text, trailing spaces left out
  float width = 0;
};

// Width in pixels of a piece of text; a function pointer and its context so
// layout can run on a real font or on a fixed-width stand-in in tests.
struct MeasureFn {
  void* context = nullptr;
  float (*measure)(void* context, std::string_view piece) = nullptr;
  float operator()(std::string_view piece) const { return measure(context, piece); }
};

// Fills `lines` (cleared first). maxWidth <= 0: no width limit.
void BreakLines(std::string_view text, float maxWidth, MeasureFn measure, std::vector<TextLine>& lines);

// Whether a line may break between code points `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after);

// The next code point of UTF-8 text at `pos` (advanced past it); bad bytes
// read as U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// Text laid out on the real font.
class TextLayout {
 public:
  // Lines of `text` at `pixelSize`; false when there is no font.
  bool Layout(std::string_view text, int pixelSize, float maxWidth);
  const std::vector<TextLine>& lines() const { return lines_; }
  float width() const;           // widest line
  float lineAdvance(float lineSpacing) const;  // from one line's top to the next
  float height(float lineSpacing) const;       // of the whole block
  // The font at the size laid out (the one face is set to it again).
  _TTF_Font* font() const;

  // Size of a laid-out text, remembered so that layout code may ask every frame.
  static Vector2 Measure(std::string_view text, int pixelSize, float maxWidth, float lineSpacing);
  static void ClearMeasureCache();

 private:
  std::vector<TextLine> lines_;
  _TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
};

uint64_t HashText(std::string_view text, uint64_t seed = 1469598103934665603ull);

}  // namespace platform
