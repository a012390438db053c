/*
 * Turns texts into SDL textures and keeps them under a hash of what shapes the picture. Get finds
 * or claims the slot, has Render fill it when the inputs differ, and stamps it with the frame;
 * Evict later drops slots whose stamp is old. Render lays the text out, composes its lines on one
 * surface and uploads that. The cache owns its textures, so Clear has to run while the renderer
 * still exists.
 */
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <cmath>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"

namespace platform {
namespace {
constexpr int kMaxPictureSide = 8192;

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
}  // namespace

const TextCache::Entry* TextCache::Get(SDL_Renderer* renderer, std::string_view text, int pixelSize,
                                       float wrapWidth, HAlign align, float lineSpacing, long frame,
                                       const Outline& outline) {
  if (text.empty() || pixelSize <= 0 || !renderer) return nullptr;
  uint64_t key = HashText(text);
  key = Mix(key, static_cast<uint64_t>(pixelSize));
  // Fractions are mixed in as sixteenths, so widths of 100 and 100.01 both give 1600 and share a
  // slot; the exact comparison below tells them apart.
  key = Mix(key, static_cast<uint64_t>(std::lround(wrapWidth * 16)));
  key = Mix(key, static_cast<uint64_t>(align));
  key = Mix(key, static_cast<uint64_t>(std::lround(lineSpacing * 1024)));
  if (outline.width > 0) {
    key = Mix(key, static_cast<uint64_t>(outline.width) << 8 | static_cast<uint64_t>(outline.drop));
    key = Mix(key, static_cast<uint64_t>(outline.fillRgb) << 24 | outline.outlineRgb);
  }
  auto [it, added] = entries_.try_emplace(key);
  Entry& e = it->second;
  // The hash only picks the slot. The picture is reused only when the inputs match exactly, so a
  // collision costs a new render, not a wrong text.
  bool same = !added && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth && e.align == align &&
              e.lineSpacing == lineSpacing && e.outline == outline && e.text == text;
  if (!same) {
    // New, or another text with the same hash: this one takes the slot.
    e.text.assign(text);
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lineSpacing = lineSpacing;
    e.outline = outline;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.width = e.height = 0;
    // The result can be ignored: a failure leaves the texture null, and the entry stays, so text
    // that cannot be drawn is not laid out or warned about again each frame.
    Render(renderer, e);
  }
  e.lastUsed = frame;
  return e.texture ? &e : nullptr;
}

bool TextCache::Render(SDL_Renderer* renderer, Entry& e) {
  if (!layout_.Layout(e.text, e.pixelSize, e.wrapWidth)) return false;
  const int w = static_cast<int>(std::ceil(layout_.width()));
  const int h = static_cast<int>(std::ceil(layout_.height(e.lineSpacing)));
  if (w <= 0 || h <= 0) return false;  // only line breaks or spaces
  ++renders_;
  // An outline of 2 with a drop of 3 turns a 100 x 20 block into 104 x 27: two pixels on each side
  // and three more below.
  const int pad = std::max(0, e.outline.width), below = pad > 0 ? std::max(0, e.outline.drop) : 0;
  const int bw = w + 2 * pad, bh = h + 2 * pad + below;
  if (bw > kMaxPictureSide || bh > kMaxPictureSide) {
    Log::Warningf("text of {} bytes at {} px is too large to draw ({} x {} px)", e.text.size(), e.pixelSize, bw, bh);
    return false;
  }
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return false;
  auto rgb = [](uint32_t c) {
    return SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255};
  };
  const SDL_Color fill = pad > 0 ? rgb(e.outline.fillRgb) : SDL_Color{255, 255, 255, 255};
  const SDL_Color ink = rgb(e.outline.outlineRgb);
  // Transparent in the colour at the edges underneath (white, or the
  // outline's), so glyph edges blend to it, not to grey.
  const SDL_Color under = pad > 0 ? ink : fill;
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, under.r, under.g, under.b, 0));
  const float advance = layout_.lineAdvance(e.lineSpacing);
  auto blit = [block](SDL_Surface* s, int x, int y) {
    SDL_Rect dst{x, y, s->w, s->h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s, nullptr, block, &dst);
  };
  int index = 0;
  for (const TextLine& line : layout_.lines()) {
    // Counted before the skips, so a blank line still takes up its row.
    int row = index++;
    if (line.end <= line.begin) continue;
    scratch_.assign(e.text, line.begin, line.end - line.begin);
    // The font is fetched anew for each line because the outline step below sets the shared face
    // to another outline width.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(layout_.font(), scratch_.c_str(), fill);
    if (!glyphs) continue;
    int x = 0;
    if (e.align == HAlign::Center)
      x = (w - glyphs->w) / 2;
    else if (e.align == HAlign::Right)
      x = w - glyphs->w;
    // Each row is rounded from the product, so errors do not add up: an advance of 22.5 puts rows
    // at 0, 23 and 45.
    const int y = static_cast<int>(std::lround(advance * static_cast<float>(row)));
    if (pad > 0) {
      // The font's outline of the same glyphs is `pad` pixels larger all
      // round; drawn once lowered for the weight below, then in place.
      if (SDL_Surface* rim = TTF_RenderUTF8_Blended(FontLibrary::Get().Font(e.pixelSize, pad), scratch_.c_str(), ink)) {
        if (below > 0) blit(rim, x, y + below);
        blit(rim, x, y);
        SDL_FreeSurface(rim);
      }
    }
    blit(glyphs, x + pad, y + pad);
    SDL_FreeSurface(glyphs);
  }
  e.texture = SDL_CreateTextureFromSurface(renderer, block);
  SDL_FreeSurface(block);
  if (!e.texture) {
    Log::Warningf("text picture could not be made: {}", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  e.width = bw;
  e.height = bh;
  e.pad = pad;
  e.padBelow = below;
  return true;
}

void TextCache::Evict(long frame) {
  // Sweeps are at least 60 frames apart, so an unused picture can outlast kKeepFrames by about
  // that much.
  if (frame - lastEviction_ < 60) return;
  lastEviction_ = frame;
  std::erase_if(entries_, [frame](auto& kv) {
    if (frame - kv.second.lastUsed <= kKeepFrames) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

void TextCache::Clear() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

}  // namespace platform
