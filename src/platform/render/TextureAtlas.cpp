/*
 * Packs small pictures into shared textures, in horizontal shelves filled from left to right. Add
 * pads a picture by one pixel on each side, offers it to the pages in order through Place, and
 * makes a page only when none has room. White goes through Add too and remembers its region. Pages
 * and the white region belong to one renderer, so an Add for another renderer releases them first.
 */
#include "platform/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Regions handed out earlier hold bare texture pointers, so none may be drawn with after this.
void TextureAtlas::Release() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
  pages_.clear();
  white_.reset();
  renderer_ = nullptr;
}

bool TextureAtlas::NewPage(SDL_Renderer* renderer, int height) {
  if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageWidth, height);
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  pages_.push_back(Page{t, height, {}, 0});
  return true;
}

// Claims space only; the pixels are copied by Add. A padded height of 20 first looks for a shelf
// 20 to 40 high, then opens one of exactly 20 at the page's top, and only then accepts a taller
// shelf.
std::optional<SDL_Rect> TextureAtlas::Place(Page& page, int w, int h) {
  // The shortest shelf that takes the height without wasting more than half of it.
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves)
    if (s.height >= h && s.height <= h * 2 && kPageWidth - s.x >= w && (!best || s.height < best->height)) best = &s;
  if (!best && page.top + h <= page.height && w <= kPageWidth) {
    page.shelves.push_back(Shelf{page.top, h, 0});
    page.top += h;
    best = &page.shelves.back();
  }
  // A full page still takes a picture on any shelf with room for it, however
  // tall: a shelf's unused width costs nothing more, a new page costs its whole size.
  if (!best)
    for (Shelf& s : page.shelves)
      if (s.height >= h && kPageWidth - s.x >= w && (!best || s.height < best->height)) best = &s;
  if (!best) return std::nullopt;
  SDL_Rect r{best->x, best->y, w, h};
  best->x += w;
  return r;
}

std::optional<AtlasRegion> TextureAtlas::Add(SDL_Renderer* renderer, SDL_Surface* picture) {
  if (!renderer || !picture || picture->w <= 0 || picture->h <= 0) return std::nullopt;
  if (picture->w > kMaxPicture || picture->h > kMaxPicture) return std::nullopt;
  if (renderer_ != renderer) {
    Release();
    renderer_ = renderer;
  }
  const int w = picture->w + 2, h = picture->h + 2;  // one pixel of repeated edge all round
  std::optional<SDL_Rect> at;
  size_t pageIndex = 0;
  // The increment runs before the test of `at`, so after a hit pageIndex is one past the page
  // used. The new-page branch sets it to match, and the lookup below subtracts one.
  for (; pageIndex < pages_.size() && !at; ++pageIndex) at = Place(pages_[pageIndex], w, h);
  if (!at) {
    // The height includes padding: a picture 511 high needs 513 rows, more than a later page has,
    // so it gets a full-height page.
    if (!NewPage(renderer, pages_.empty() || h > kLaterPageHeight ? kPageHeight : kLaterPageHeight)) return std::nullopt;
    pageIndex = pages_.size();
    at = Place(pages_.back(), w, h);
    if (!at) return std::nullopt;
  }
  Page& page = pages_[pageIndex - 1];

  SDL_Surface* src = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!src || !padded) {
    if (src) SDL_FreeSurface(src);
    if (padded) SDL_FreeSurface(padded);
    return std::nullopt;
  }
  auto row = [](SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
  for (int y = 0; y < h; ++y) {
    // Clamping repeats the first and last rows: for a picture 3 high, the 5 padded rows read
    // source rows 0, 0, 1, 2, 2.
    const Uint32* in = row(src, std::clamp(y - 1, 0, src->h - 1));
    Uint32* out = row(padded, y);
    out[0] = in[0];
    std::memcpy(out + 1, in, static_cast<size_t>(src->w) * 4);
    out[w - 1] = in[src->w - 1];
  }
  SDL_UpdateTexture(page.texture, &*at, padded->pixels, padded->pitch);
  SDL_FreeSurface(src);
  SDL_FreeSurface(padded);

  const float invW = 1.0f / kPageWidth, invH = 1.0f / static_cast<float>(page.height);
  AtlasRegion region;
  region.texture = page.texture;
  // The coordinates leave the padding out: a picture 30 wide placed at x 0 spans 1/2048 to
  // 31/2048.
  region.uv0 = {static_cast<float>(at->x + 1) * invW, static_cast<float>(at->y + 1) * invH};
  region.uv1 = {static_cast<float>(at->x + w - 1) * invW, static_cast<float>(at->y + h - 1) * invH};
  return region;
}

std::optional<AtlasRegion> TextureAtlas::White(SDL_Renderer* renderer) {
  if (white_ && renderer_ == renderer) return white_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return std::nullopt;
  SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
  std::optional<AtlasRegion> r = Add(renderer, s);
  SDL_FreeSurface(s);
  if (!r) return std::nullopt;
  // Sample the middle only, well away from any neighbour.
  const Vector2 mid = (r->uv0 + r->uv1) * 0.5f;
  // Both corners become one point, so a shape of any size reads the same white texel area.
  r->uv0 = r->uv1 = mid;
  white_ = r;
  return white_;
}

}  // namespace platform
