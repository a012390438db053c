#pragma once
// Pictures of texts, rendered once in white and tinted when drawn, so a colour
// or fade never renders a text again. A picture is found by its content (text,
// pixel size, wrap width, alignment, line spacing); pictures unused for a few
// seconds of frames are dropped.
//
// An outlined text is one picture in its own colours, the outline drawn by the
// font itself round every glyph under the filled glyphs; a fade still only
// changes the alpha it is drawn with, a change of colour renders it again.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Draw2D.h"
#include "platform/render/TextLayout.h"

namespace platform {

// How an outlined text looks; a width of 0 is plain white glyphs.
struct TextOutline {
  int width = 0, drop = 0;
  uint32_t fillRgb = 0, outlineRgb = 0;  // 0xRRGGBB
  bool operator==(const TextOutline&) const = default;
};

class TextCache {
 public:
  using Outline = TextOutline;
  struct Entry {
    std::string text;
    int pixelSize = 0;
    float wrapWidth = 0;
    HAlign align = HAlign::Left;
    float lineSpacing = 1;
    Outline outline;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Pixels the outline adds round the glyphs' box: left and top, and below.
    int pad = 0, padBelow = 0;
    long lastUsed = 0;
  };

  static constexpr long kKeepFrames = 300;

  TextCache() = default;
  ~TextCache() { Clear(); }
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The picture for the text, rendered when not cached; null for text that
  // shows nothing or when there is no font.
  const Entry* Get(SDL_Renderer* renderer, std::string_view text, int pixelSize, float wrapWidth, HAlign align,
                   float lineSpacing, long frame, const TextOutline& outline = TextOutline{});
  // Drops pictures unused since kKeepFrames frames before `frame`.
  void Evict(long frame);
  void Clear();

  uint64_t renders() const { return renders_; }
  size_t size() const { return entries_.size(); }

 private:
  bool Render(SDL_Renderer* renderer, Entry& e);

  std::unordered_map<uint64_t, Entry> entries_;
  TextLayout layout_;
  std::string scratch_;
  uint64_t renders_ = 0;
  long lastEviction_ = 0;
};

}  // namespace platform
