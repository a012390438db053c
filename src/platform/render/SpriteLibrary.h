#pragma once
// Sprites by resource path: PNG files become one texture as they are; SVG
// files are rasterised at the size they are drawn at, rounded up to a short
// ladder of sizes so a sprite that scales costs only a few pictures. Native
// sizes are known without a renderer, so layout works headless: an SVG's size
// is read from its <svg> tag, and only a file whose tag gives no plain pixel
// size is rasterised once to learn it. With a raster cache folder, a picture
// rasterised once is read back from disk in later runs (RasterCache.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/render/RasterCache.h"
#include "platform/render/TextureAtlas.h"

namespace platform {

class SpriteLibrary {
 public:
  // Longest side, in pixels, an SVG is rasterised at for a wanted longest side.
  static int RasterSize(float wantedLongestSide);
  static constexpr int kMaxRaster = 2048;

  struct Picture {
    SDL_Texture* texture = nullptr;  // often a shared atlas page
    int width = 0, height = 0;
    Vector2 uv0{0, 0}, uv1{1, 1};    // where the picture sits on the texture
    bool ownTexture = false;
  };

  static SpriteLibrary& Get();

  // The pixel size an SVG file's <svg> tag states: whole numbers of pixels in
  // width and height (no unit or "px"); false for anything else (other units,
  // percentages, a size only in the view box), which the rasteriser measures.
  static bool SvgTagSize(std::string_view text, int& width, int& height);
  // How many SVG files were rasterised only to learn their size.
  uint64_t sizeProbes() const { return sizeProbes_; }

  // (0, 0) when the sprite is missing.
  Vector2 NativeSize(std::string_view path);
  bool Exists(std::string_view path) { return NativeSize(path).x > 0; }
  // The texture to draw `path` with at `drawnWidth` x `drawnHeight` pixels on
  // `renderer`; none when the sprite is missing (logged once per path).
  Picture Get(SDL_Renderer* renderer, std::string_view path, float drawnWidth, float drawnHeight);

  // A picture made at run time (a downloaded one) under `name`: its pixels,
  // already decoded (RGBA, rows from the top), so nothing from outside the
  // game is ever read here as a file of some format. It keeps a texture of its
  // own (never an atlas page), so RemovePicture frees it at once. Pixels that
  // do not fill width x height are refused with one warning.
  void AddPicture(const std::string& name, Bytes rgba, int width, int height);
  void RemovePicture(std::string_view name);
  void RemovePictures();  // every one AddPicture made

  // Textures go (the renderer is about to go or lost them); sizes stay.
  void ReleaseTextures();
  // Everything goes, the missing-sprite notes and the count too (a fresh engine).
  void Clear();

  // Where SVG pictures are kept between runs; an empty path keeps none. The
  // choice outlives Clear(): it is the app's, not an engine's.
  void SetRasterCache(std::filesystem::path folder) { rasterCache_ = RasterCache(std::move(folder)); }
  const RasterCache& rasterCache() const { return rasterCache_; }

  // Pictures made, rasterised or read back from the raster cache.
  uint64_t rasterisations() const { return rasterisations_; }
  // The pages small sprites share; the painter puts its plain fills and dots there too.
  TextureAtlas& atlas() { return atlas_; }

 private:
  struct Raster {
    int longest;
    Picture picture;
  };
  struct Entry {
    bool missing = false;
    bool svg = false;
    bool runtime = false;  // added by AddPicture, not a file
    std::string file;  // under the assets folder
    Bytes bytes;       // the file once drawn, kept: a new size reads no file (a runtime picture's pixels)
    int nativeWidth = 0, nativeHeight = 0;
    Picture png;
    std::vector<Raster> rasters;  // by longest side
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Entry& Find(std::string_view path);
  Picture Upload(SDL_Renderer* renderer, Entry& entry, const std::string& path, int longest);

  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  TextureAtlas atlas_;
  RasterCache rasterCache_;
  uint64_t rasterisations_ = 0;
  uint64_t sizeProbes_ = 0;
};

}  // namespace platform
