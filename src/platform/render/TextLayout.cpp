/*
 * Splits text into lines held as byte ranges and works out the size of the block. BreakLines cuts
 * at line breaks and passes each paragraph to BreakParagraph, which wraps it using CanBreakBetween
 * and a measuring callback, so wrapping itself needs no font. TextLayout supplies a callback
 * backed by the font and keeps only the ranges, so its caller must hold on to the text. Measure
 * adds a cache shared by the whole process.
 */
#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/render/FontLibrary.h"
#include "platform/core/Resets.h"

namespace platform {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：？！）」』】》〉”’…·,.;:!?)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【《〈“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Moves `end` back over the spaces that close [begin, end).
uint32_t TrimEnd(std::string_view text, uint32_t begin, uint32_t end) {
  for (;;) {
    if (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
      --end;
    } else if (end >= begin + 3 && text.substr(end - 3, 3) == "\xE3\x80\x80") {  // ideographic space
      // The space is three bytes long, and the length check keeps the comparison inside the range.
      end -= 3;
    } else {
      return end;
    }
  }
}

// Trailing spaces are trimmed before measuring, so a space at a wrap never pushes a line over the
// limit.
float WidthOf(std::string_view text, uint32_t begin, uint32_t end, MeasureFn measure) {
  end = TrimEnd(text, begin, end);
  return end > begin ? measure(text.substr(begin, end - begin)) : 0.0f;
}

// Each pass emits one line, as full as it can be. At 10 px a character and a limit of 70, "aaa bbb
// cc" breaks at byte 8, because "aaa bbb" is exactly 70 without its space; the next pass emits
// "cc".
void BreakParagraph(std::string_view text, uint32_t p0, uint32_t p1, float maxWidth, MeasureFn measure,
                    std::vector<TextLine>& lines) {
  const std::string_view para = text.substr(0, p1);  // code point reads stop at the paragraph's end
  uint32_t start = p0;
  for (bool first = true;; first = false) {
    {
      // Spaces where a line was wrapped belong to neither line, and spaces
      // that open a line (after a line break) would only push it off its
      // alignment.
      size_t pos = start;
      while (pos < p1) {
        size_t next = pos;
        if (!IsSpace(NextCodePoint(para, next))) break;
        pos = next;
      }
      start = static_cast<uint32_t>(pos);
      // Spaces left over after a wrap add no line; only a paragraph made entirely of spaces does.
      if (start >= p1) {
        if (first) lines.push_back({start, start, 0});  // a blank line stays a line
        return;
      }
    }
    float whole = WidthOf(text, start, p1, measure);
    if (maxWidth <= 0 || whole <= maxWidth) {
      lines.push_back({start, TrimEnd(text, start, p1), whole});
      return;
    }
    // The last break that still fits, and the last code point that fits for
    // words longer than a line. The first code point always goes on the line,
    // so layout moves on even when one glyph is wider than the limit.
    uint32_t bestBreak = start;
    float bestWidth = 0;
    size_t pos = start;
    char32_t prev = NextCodePoint(para, pos);
    auto lastFit = static_cast<uint32_t>(pos);
    float lastFitWidth = WidthOf(text, start, lastFit, measure);
    bool fitting = lastFitWidth <= maxWidth;
    while (pos < p1) {
      size_t next = pos;
      char32_t cur = NextCodePoint(para, next);
      // A break is tried at `pos`, before `cur`, while the fit for long words is tried at `next`,
      // after it.
      if (CanBreakBetween(prev, cur)) {
        float w = WidthOf(text, start, static_cast<uint32_t>(pos), measure);
        if (w > maxWidth) break;  // every later break is wider still
        bestBreak = static_cast<uint32_t>(pos);
        bestWidth = w;
      }
      if (fitting) {
        float w = WidthOf(text, start, static_cast<uint32_t>(next), measure);
        if (w <= maxWidth) {
          lastFit = static_cast<uint32_t>(next);
          lastFitWidth = w;
        } else {
          fitting = false;
        }
      }
      prev = cur;
      pos = next;
    }
    // A proper break wins even if more characters would fit. At 10 px each and a limit of 60,
    // "aaaa bbbbbbbb" gives "aaaa", then, with no break to use, "bbbbbb" and "bb". Either cut lies
    // past `start`, so the loop ends.
    uint32_t cut = bestBreak > start ? bestBreak : lastFit;
    float cutWidth = bestBreak > start ? bestWidth : lastFitWidth;
    lines.push_back({start, TrimEnd(text, start, cut), cutWidth});
    start = cut;
  }
}

struct FontMeasure {
  TTF_Font* font;
  std::string scratch;
};

float MeasureOnFont(void* context, std::string_view piece) {
  auto* m = static_cast<FontMeasure*>(context);
  m->scratch.assign(piece);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(m->font, m->scratch.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

struct MeasureKey {
  uint64_t hash;
  bool operator==(const MeasureKey&) const = default;
};
struct MeasureKeyHash {
  size_t operator()(const MeasureKey& k) const { return static_cast<size_t>(k.hash); }
};
struct MeasureEntry {
  std::string text;
  int pixelSize;
  float maxWidth, lineSpacing;
  Vector2 size;
};
std::unordered_map<MeasureKey, MeasureEntry, MeasureKeyHash>& MeasureCache() {
  static std::unordered_map<MeasureKey, MeasureEntry, MeasureKeyHash> cache;
  return cache;
}
constexpr size_t kMeasureCacheLimit = 4096;

}  // namespace

// The hash can be continued: passing the hash of one piece as the seed for the next equals hashing
// both joined.
uint64_t HashText(std::string_view text, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

char32_t NextCodePoint(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b = byte(pos);
  // The lead byte gives the length, 0 marking a byte that cannot start a character. E4 BD A0 has
  // length 3 and builds up as 0x4, 0x13D, 0x4F60.
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || pos + static_cast<size_t>(len) > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int i = 1; i < len; ++i) {
    unsigned char cont = byte(pos + static_cast<size_t>(i));
    if ((cont >> 6) != 0x2) {
      // Only the lead byte is skipped, so a valid character right after a broken sequence is still
      // read.
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (cont & 0x3F);
  }
  pos += static_cast<size_t>(len);
  return c;
}

// The order of the tests matters: closing punctuation is checked before the space rule, so "a )"
// does not break even after its space.
bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(after)) return false;  // breaks go after the spaces, which then vanish
  if (IsClosing(after) || IsOpening(before)) return false;
  if (IsSpace(before)) return true;
  return IsWide(before) || IsWide(after);
}

// Ranges count from the start of the whole text, and '\r' before '\n' is left out: "a\r\nb\n"
// gives [0,1), [3,4) and [5,5). Empty text gives no lines.
void BreakLines(std::string_view text, float maxWidth, MeasureFn measure, std::vector<TextLine>& lines) {
  lines.clear();
  if (text.empty()) return;
  uint32_t p = 0;
  const auto n = static_cast<uint32_t>(text.size());
  while (p <= n) {
    uint32_t q = p;
    while (q < n && text[q] != '\n') ++q;
    uint32_t end = q;
    if (end > p && text[end - 1] == '\r') --end;
    if (end == p)
      lines.push_back({p, p, 0});
    else
      BreakParagraph(text, p, end, maxWidth, measure, lines);
    if (q >= n) break;
    p = q + 1;
    if (p == n) {  // a text ending in '\n' has an empty last line
      lines.push_back({p, p, 0});
      break;
    }
  }
}

bool TextLayout::Layout(std::string_view text, int pixelSize, float maxWidth) {
  font_ = FontLibrary::Get().Font(pixelSize);
  pixelSize_ = pixelSize;
  lines_.clear();
  if (!font_) return false;
  FontMeasure m{font_, {}};
  BreakLines(text, maxWidth, MeasureFn{&m, &MeasureOnFont}, lines_);
  return true;
}

float TextLayout::width() const {
  float w = 0;
  for (const TextLine& l : lines_) w = std::max(w, l.width);
  return w;
}

// After layout, `font_` only records that a font was found; the face is requested again because
// its size may have been changed since.
_TTF_Font* TextLayout::font() const { return font_ ? FontLibrary::Get().Font(pixelSize_) : nullptr; }

float TextLayout::lineAdvance(float lineSpacing) const {
  TTF_Font* f = font();
  return f ? static_cast<float>(TTF_FontLineSkip(f)) * lineSpacing : 0.0f;
}

// Only the gaps between lines use the spacing: font height 20, line skip 24, spacing 1.5 and three
// lines give 20 + 2 * 36 = 92.
float TextLayout::height(float lineSpacing) const {
  TTF_Font* f = font();
  if (!f || lines_.empty()) return 0;
  return static_cast<float>(TTF_FontHeight(f)) + lineAdvance(lineSpacing) * static_cast<float>(lines_.size() - 1);
}

Vector2 TextLayout::Measure(std::string_view text, int pixelSize, float maxWidth, float lineSpacing) {
  if (text.empty() || pixelSize <= 0) return {};
  // All negative limits mean the same as 0, so they share one cache entry.
  if (maxWidth < 0) maxWidth = 0;
  uint64_t h = HashText(text);
  h = (h ^ static_cast<uint64_t>(pixelSize)) * 1099511628211ull;
  h = (h ^ static_cast<uint64_t>(std::lround(maxWidth * 16))) * 1099511628211ull;
  h = (h ^ static_cast<uint64_t>(std::lround(lineSpacing * 1024))) * 1099511628211ull;
  auto& cache = MeasureCache();
  if (auto it = cache.find({h}); it != cache.end()) {
    const MeasureEntry& e = it->second;
    if (e.pixelSize == pixelSize && e.maxWidth == maxWidth && e.lineSpacing == lineSpacing && e.text == text)
      return e.size;
  }
  TextLayout layout;
  // A failure is not cached, so the text is measured once a font is there.
  if (!layout.Layout(text, pixelSize, maxWidth)) return {};
  Vector2 size{std::ceil(layout.width()), std::ceil(layout.height(lineSpacing))};
  // A full cache is emptied whole; texts still in use are measured again when next asked for.
  if (cache.size() >= kMeasureCacheLimit) cache.clear();
  cache[{h}] = MeasureEntry{std::string(text), pixelSize, maxWidth, lineSpacing, size};
  return size;
}

void TextLayout::ClearMeasureCache() { MeasureCache().clear(); }

namespace {
// Cached sizes carry no mark of the font they came from, so the reset registered here is what
// drops them.
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "text measures", &TextLayout::ClearMeasureCache);
}  // namespace

}  // namespace platform
