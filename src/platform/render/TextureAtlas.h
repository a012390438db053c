#pragma once
// Shared texture pages for small pictures. Sprites of different files that sit
// on one page draw in one batch, so a battle whose enemies, arrows and effects
// interleave in sorting order still costs few draw calls. Every picture's edge
// pixels are repeated around it, so filtering never bleeds a neighbour in.
// Page 0 starts with a white block for plain fills.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct AtlasRegion {
  SDL_Texture* texture = nullptr;
  Vector2 uv0{0, 0}, uv1{1, 1};  // texture coordinates of the picture's corners
};

class TextureAtlas {
 public:
  // Pages are 2048 wide and 1024 high, later ones 512 high when what they are
  // first made for fits: drivers that keep textures in the process's own
  // memory hold a page whole from the start, so a screen's pages cost about
  // what its pictures fill. Every side is a power of two, so texture
  // coordinates stay exact.
  static constexpr int kPageWidth = 2048;
  static constexpr int kPageHeight = 1024;
  static constexpr int kLaterPageHeight = 512;
  static constexpr int kMaxPicture = 512;  // larger pictures get textures of their own
  static constexpr int kMaxPages = 12;

  TextureAtlas() = default;
  ~TextureAtlas() { Release(); }
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Places a copy of `picture`; none when it is too large or the pages are full.
  std::optional<AtlasRegion> Add(SDL_Renderer* renderer, SDL_Surface* picture);
  // A region of plain white, for untextured shapes in the same batches.
  std::optional<AtlasRegion> White(SDL_Renderer* renderer);

  void Release();
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    SDL_Texture* texture;
    int height;
    std::vector<Shelf> shelves;
    int top = 0;  // first row no shelf uses
  };
  bool NewPage(SDL_Renderer* renderer, int height);
  std::optional<SDL_Rect> Place(Page& page, int w, int h);

  SDL_Renderer* renderer_ = nullptr;
  std::vector<Page> pages_;
  std::optional<AtlasRegion> white_;
};

}  // namespace platform
