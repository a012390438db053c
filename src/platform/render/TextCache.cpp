#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr int kMaxPictureSide = 8192;

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
}  // namespace

const TextCache::Entry* TextCache::Get(SDL_Renderer* renderer, std::string_view text, int pixelSize,
                                       float wrapWidth, HAlign align, float lineSpacing, long frame) {
  if (text.empty() || pixelSize <= 0 || !renderer) return nullptr;
  uint64_t key = HashText(text);
  key = Mix(key, static_cast<uint64_t>(pixelSize));
  key = Mix(key, static_cast<uint64_t>(std::lround(wrapWidth * 16)));
  key = Mix(key, static_cast<uint64_t>(align));
  key = Mix(key, static_cast<uint64_t>(std::lround(lineSpacing * 1024)));
  auto [it, added] = entries_.try_emplace(key);
  Entry& e = it->second;
  bool same = !added && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth && e.align == align &&
              e.lineSpacing == lineSpacing && e.text == text;
  if (!same) {
    // New, or another text with the same hash: this one takes the slot.
    e.text.assign(text);
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lineSpacing = lineSpacing;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.width = e.height = 0;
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
  if (w > kMaxPictureSide || h > kMaxPictureSide) {
    Log::Warningf("text of {} bytes at {} px is too large to draw ({} x {} px)", e.text.size(), e.pixelSize, w, h);
    return false;
  }
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return false;
  // Transparent white underneath, so glyph edges blend to white, not grey.
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  const float advance = layout_.lineAdvance(e.lineSpacing);
  const SDL_Color white{255, 255, 255, 255};
  int index = 0;
  for (const TextLine& line : layout_.lines()) {
    int row = index++;
    if (line.end <= line.begin) continue;
    scratch_.assign(e.text, line.begin, line.end - line.begin);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(layout_.font(), scratch_.c_str(), white);
    if (!glyphs) continue;
    int x = 0;
    if (e.align == HAlign::Center)
      x = (w - glyphs->w) / 2;
    else if (e.align == HAlign::Right)
      x = w - glyphs->w;
    SDL_Rect dst{x, static_cast<int>(std::lround(advance * static_cast<float>(row))), glyphs->w, glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs, nullptr, block, &dst);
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
  e.width = w;
  e.height = h;
  return true;
}

void TextCache::Evict(long frame) {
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
