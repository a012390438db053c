#include "platform/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Resets.h"

namespace platform {
namespace {
// Steps of about 1.4x: a sprite drawn anywhere between two steps uses the
// larger picture, never more than 40 % bigger than needed.
constexpr std::array<int, 17> kLadder = {8,   12,  16,  24,  32,  48,   64,   96,  128,
                                         192, 256, 384, 512, 768, 1024, 1536, 2048};

bool EndsWithSvg(std::string_view name) {
  if (name.size() < 4) return false;
  // The ending is copied so it can be lowered: "A.SVG" counts as well.
  std::string ext(name.substr(name.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// SDL_image keeps (leaks) a parsed SVG that has no size, and such a file has
// nothing to draw anyway: only text with an <svg> element that states its size
// or view box goes to the rasteriser.
bool LooksLikeSizedSvg(std::string_view text) {
  size_t root = text.find("<svg");
  if (root == std::string::npos) return false;
  size_t end = text.find('>', root);
  // An unclosed tag is taken to run to the end of the text.
  std::string_view tag = text.substr(root, end == std::string::npos ? std::string::npos : end - root);
  return tag.find("viewBox") != std::string_view::npos ||
         (tag.find("width") != std::string_view::npos && tag.find("height") != std::string_view::npos);
}

// The value of attribute `name` in a tag's text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  // Goes on past partial matches: in stroke-width="2" width="64" the first "width" follows a '-'
  // and is skipped, and the second gives 64.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: after a space, followed by '=' (spaces allowed).
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    // Looks for the same kind of quote that opened the value, so the other kind may appear inside
    // it.
    size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, close - i - 1);
  }
  return std::nullopt;
}

// A whole positive number of pixels ("64", " 64px ", "64.0"), or 0.
int WholePixels(std::string_view v) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  if (v.size() >= 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  long whole = 0;
  size_t i = 0;
  for (; i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])); ++i) {
    whole = whole * 10 + (v[i] - '0');
    // Checked after each digit, so a long run of digits is turned down before the number can
    // overflow.
    if (whole > SpriteLibrary::kMaxRaster * 16) return 0;
  }
  if (i == 0) return 0;
  // Only zeros may follow the point. "64.0" gives 64, while "64.5", "64em" and "100%" leave
  // characters over and give 0.
  if (i < v.size() && v[i] == '.') {
    for (++i; i < v.size() && v[i] == '0'; ++i) {
    }
  }
  return i == v.size() ? static_cast<int>(whole) : 0;
}

// From the file's bytes, kept in the entry: rasterising at a new size or
// uploading again after the renderer lost its textures reads no file.
SDL_Surface* LoadSurface(const Bytes& bytes, bool svg, int longest) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = nullptr;
  if (!svg)
    s = IMG_Load_RW(rw, 0);
  else if (longest > 0)
    s = IMG_LoadSizedSVG_RW(rw, longest, longest);  // both sides given: fits inside, keeping its shape
  else
    s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return s;
}

// A large picture that does not change along one of its sides (a shade or a
// gradient stretched over the screen) is kept as a single row or column of
// it: drawn stretched, with edges clamped, every screen pixel samples the same
// colours as from the whole picture, and a full-width shade no longer holds a
// 1024 x 2048 texture (8 MB in the process under a software OpenGL). Small
// pictures go to the atlas as they are. Takes `s`; returns the picture to use.
SDL_Surface* NarrowedIfUniform(SDL_Surface* s) {
  if (!s || (s->w <= TextureAtlas::kMaxPicture && s->h <= TextureAtlas::kMaxPicture)) return s;
  if (s->w == 1 || s->h == 1 || !s->format || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return s;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  const auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(pixels + size_t(y) * size_t(s->pitch)); };
  bool sameAcross = true;  // every row one colour
  for (int y = 0; y < s->h && sameAcross; ++y) {
    const uint32_t* r = row(y);
    sameAcross = std::all_of(r + 1, r + s->w, [&](uint32_t p) { return p == r[0]; });
  }
  bool sameDown = !sameAcross;  // every column one colour
  for (int y = 1; y < s->h && sameDown; ++y) sameDown = std::memcmp(row(y), row(0), size_t(s->w) * 4) == 0;
  if (!sameAcross && !sameDown) return s;
  const int w = sameAcross ? 1 : s->w, h = sameDown ? 1 : s->h;
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (!narrow) return s;
  auto* out = static_cast<uint8_t*>(narrow->pixels);
  for (int y = 0; y < h; ++y) std::memcpy(out + size_t(y) * size_t(narrow->pitch), row(y), size_t(w) * 4);
  SDL_FreeSurface(s);
  return narrow;
}
}  // namespace

// Reads the size from the tag alone, which spares Find a trial rasterisation. width="64"
// height="32px" gives 64 by 32; a missing, relative or fractional size gives false and leaves both
// outputs untouched.
bool SpriteLibrary::SvgTagSize(std::string_view text, int& width, int& height) {
  size_t root = text.find("<svg");
  if (root == std::string::npos) return false;
  size_t end = text.find('>', root);
  if (end == std::string::npos) return false;
  std::string_view tag = text.substr(root + 4, end - root - 4);
  // "<svg" must be the whole element name, not the start of another.
  if (tag.empty() || !std::isspace(static_cast<unsigned char>(tag.front()))) return false;
  auto w = Attribute(tag, "width");
  auto h = Attribute(tag, "height");
  if (!w || !h) return false;
  int pw = WholePixels(*w), ph = WholePixels(*h);
  if (pw <= 0 || ph <= 0) return false;
  width = pw;
  height = ph;
  return true;
}

// The first step that is large enough: 100 gives 128 and 1500 gives 1536. Beyond the last step the
// picture is capped and stretched when drawn.
int SpriteLibrary::RasterSize(float wanted) {
  for (int step : kLadder)
    if (static_cast<float>(step) >= wanted) return step;
  return kMaxRaster;
}

SpriteLibrary& SpriteLibrary::Get() {
  static SpriteLibrary library;
  return library;
}

SpriteLibrary::Entry& SpriteLibrary::Find(std::string_view path) {
  if (auto it = entries_.find(path); it != entries_.end()) return it->second;
  Entry e;
  std::optional<Assets::File> file = Assets::Load(path, {".svg", ".png"});
  const char* problem = nullptr;
  SDL_Surface* probe = nullptr;
  if (file) {
    e.svg = EndsWithSvg(file->name);
    e.file = std::move(file->name);
    e.bytes = std::move(file->bytes);
    const std::string_view text(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size());
    int w = 0, h = 0;
    if (e.svg && !LooksLikeSizedSvg(text)) {
      problem = "no <svg> element with a size or view box";
    } else if (e.svg && SvgTagSize(text, w, h)) {
      // The size as the tag states it; the picture is made when first drawn.
      e.nativeWidth = w;
      e.nativeHeight = h;
      e.bytes = Bytes{};  // read again when first drawn (see Upload)
      return entries_.emplace(std::string(path), std::move(e)).first->second;
    } else {
      probe = LoadSurface(e.bytes, e.svg, 0);
      if (e.svg) ++sizeProbes_;
    }
  }
  if (!probe) {
    if (file)
      Log::Warningf("sprite \"{}\" cannot be read ({}): {}", std::string(path), Assets::Describe(e.file),
                    problem ? problem : IMG_GetError());
    else
      Log::Warningf("sprite \"{}\" not found under {}", std::string(path), Assets::Root().string());
    e = Entry{};
    e.missing = true;
  } else {
    e.nativeWidth = probe->w;
    e.nativeHeight = probe->h;
    SDL_FreeSurface(probe);
    e.bytes = Bytes{};
  }
  return entries_.emplace(std::string(path), std::move(e)).first->second;
}

Vector2 SpriteLibrary::NativeSize(std::string_view path) {
  if (path.empty()) return {};
  Entry& e = Find(path);
  return {static_cast<float>(e.nativeWidth), static_cast<float>(e.nativeHeight)};
}

SpriteLibrary::Picture SpriteLibrary::Upload(SDL_Renderer* renderer, Entry& e, const std::string& path,
                                             int longest) {
  // A runtime picture is its pixels: the surface only lends them to the texture.
  // A file's SVG at a size it was drawn at before comes back from the cache, the
  // very pixels the rasteriser made then; a downloaded picture is never kept.
  const bool keep = e.svg && !e.runtime && longest > 0 && rasterCache_.enabled();
  // Sizes are asked for many sprites that are never drawn (every layout document
  // is checked against its pictures), so a file's bytes are read only when it is
  // first drawn, then kept for drawing it at other sizes.
  if (!e.runtime && e.bytes.empty())
    if (std::optional<Bytes> bytes = Assets::ReadBytes(e.file)) e.bytes = std::move(*bytes);
  SDL_Surface* s = nullptr;
  if (e.runtime) {
    s = SDL_CreateRGBSurfaceWithFormatFrom(e.bytes.data(), e.nativeWidth, e.nativeHeight, 32, e.nativeWidth * 4,
                                           SDL_PIXELFORMAT_RGBA32);
  } else {
    if (keep) {
      // A picture an older build kept whole is narrowed as it comes back, and kept so.
      SDL_Surface* kept = rasterCache_.Load(e.file, e.bytes, longest);
      const int keptWidth = kept ? kept->w : 0, keptHeight = kept ? kept->h : 0;
      s = NarrowedIfUniform(kept);
      if (s && (s->w != keptWidth || s->h != keptHeight)) rasterCache_.Store(e.file, e.bytes, longest, s);
    }
    if (!s) {
      s = NarrowedIfUniform(LoadSurface(e.bytes, e.svg, longest));
      if (s && keep) rasterCache_.Store(e.file, e.bytes, longest, s);
    }
  }
  if (!s) {
    Log::Warningf("sprite \"{}\" cannot be read ({}): {}", path, Assets::Describe(e.file), IMG_GetError());
    e.missing = true;
    return {};
  }
  ++rasterisations_;
  if (std::optional<AtlasRegion> r = e.runtime ? std::nullopt : atlas_.Add(renderer, s)) {
    Picture p{r->texture, s->w, s->h, r->uv0, r->uv1, false};
    SDL_FreeSurface(s);
    return p;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  Picture p{t, s->w, s->h, {0, 0}, {1, 1}, true};
  SDL_FreeSurface(s);
  if (!t) {
    Log::Warningf("sprite \"{}\": no texture ({})", path, SDL_GetError());
    e.missing = true;
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return p;
}

SpriteLibrary::Picture SpriteLibrary::Get(SDL_Renderer* renderer, std::string_view path, float drawnWidth,
                                          float drawnHeight) {
  Entry& e = Find(path);
  if (e.missing || !renderer) return {};
  // PNGs and runtime pictures have one picture at their own size, whatever size they are drawn at.
  if (!e.svg) {
    if (!e.png.texture) e.png = Upload(renderer, e, std::string(path), 0);
    return e.png;
  }
  // The picture must cover the larger of the two scales the sprite is drawn at.
  float scale = std::max(std::fabs(drawnWidth) / static_cast<float>(e.nativeWidth),
                         std::fabs(drawnHeight) / static_cast<float>(e.nativeHeight));
  // A 64 by 32 sprite drawn at 100 by 40 has scales 1.5625 and 1.25. The larger one needs 64 *
  // 1.5625 = 100 pixels on the longest side, which the ladder rounds up to 128.
  int nativeLongest = std::max(e.nativeWidth, e.nativeHeight);
  int longest = RasterSize(std::ceil(scale * static_cast<float>(nativeLongest)));
  // The rasters are kept sorted by longest side, as this search needs.
  auto it = std::lower_bound(e.rasters.begin(), e.rasters.end(), longest,
                             [](const Raster& r, int l) { return r.longest < l; });
  if (it != e.rasters.end() && it->longest == longest) return it->picture;
  Picture p = Upload(renderer, e, std::string(path), longest);
  if (!p.texture) return {};
  // The position found above still holds, because Upload does not touch the list, and inserting
  // there keeps it sorted.
  e.rasters.insert(it, Raster{longest, p});
  return p;
}

void SpriteLibrary::AddPicture(const std::string& name, Bytes rgba, int width, int height) {
  RemovePicture(name);
  if (width <= 0 || height <= 0 || width > kMaxRaster * 8 || height > kMaxRaster * 8 ||
      rgba.size() != size_t(width) * size_t(height) * 4) {
    Log::Warningf("sprite \"{}\": {} bytes are no {} x {} picture", name, rgba.size(), width, height);
    return;
  }
  Entry e;
  e.runtime = true;
  e.file = name;
  e.bytes = std::move(rgba);
  e.nativeWidth = width;
  e.nativeHeight = height;
  entries_.emplace(name, std::move(e));
}

void SpriteLibrary::RemovePicture(std::string_view name) {
  auto it = entries_.find(name);
  // Sprites that came from files are left alone.
  if (it == entries_.end() || !it->second.runtime) return;
  // Runtime entries are not SVGs, so they have no rasters to free.
  if (it->second.png.ownTexture) SDL_DestroyTexture(it->second.png.texture);
  entries_.erase(it);
}

void SpriteLibrary::RemovePictures() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.runtime) {
      ++it;
      continue;
    }
    if (it->second.png.ownTexture) SDL_DestroyTexture(it->second.png.texture);
    it = entries_.erase(it);
  }
}

void SpriteLibrary::ReleaseTextures() {
  for (auto& [path, e] : entries_) {
    // Atlas pictures are only forgotten here; their textures go when the atlas is released below.
    if (e.png.ownTexture) SDL_DestroyTexture(e.png.texture);
    e.png = {};
    for (Raster& r : e.rasters)
      if (r.picture.ownTexture) SDL_DestroyTexture(r.picture.texture);
    e.rasters.clear();
  }
  atlas_.Release();
}

void SpriteLibrary::Clear() {
  // Textures go first, since the entries hold the only handles to those outside the atlas.
  ReleaseTextures();
  entries_.clear();
  rasterisations_ = 0;
  sizeProbes_ = 0;
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "sprites", [] { SpriteLibrary::Get().Clear(); });
}  // namespace

}  // namespace platform
