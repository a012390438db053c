#include "platform/render/RasterCache.h"

#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'F', 'D', 'R', 'A', 'S', 'T', 'E', '1'};
constexpr int kMaxSide = 4096;  // more than any raster size; a larger one is a damaged file

// What the file starts with; the SVG's bytes and then the rows of pixels,
// 4 bytes a pixel and no padding, follow.
struct Header {
  char magic[8];
  uint32_t rasteriser;  // the image library's version: another one may draw differently
  uint32_t longest;
  uint32_t width, height;
  uint32_t format;  // SDL's pixel format of the surface as the rasteriser gave it
  uint32_t unused;
  uint64_t svgSize;
  uint64_t svgHash;
  uint64_t pixelHash;
};

// A fast 64-bit hash, 8 bytes a step; it tells damage and names files, the
// kept SVG bytes are compared whole before a picture is trusted.
uint64_t Hash(const unsigned char* p, size_t n, uint64_t h = 0x9E3779B97F4A7C15ull) {
  h ^= n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 31;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, p + i, n - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return h;
}

uint32_t RasteriserVersion() {
  const SDL_version* v = IMG_Linked_Version();
  return (uint32_t{v->major} << 16) | (uint32_t{v->minor} << 8) | uint32_t{v->patch};
}

uint64_t PixelHash(const SDL_Surface* s) {
  uint64_t h = 0x2545F4914F6CDD1Dull;
  const size_t rowBytes = static_cast<size_t>(s->w) * 4;
  for (int y = 0; y < s->h; ++y) h = Hash(static_cast<const unsigned char*>(s->pixels) + y * s->pitch, rowBytes, h);
  return h;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::filesystem::path RasterCache::FileFor(const Bytes& svg, int longest) const {
  char name[48];
  std::snprintf(name, sizeof name, "%016llx-%d.raster",
                static_cast<unsigned long long>(Hash(svg.data(), svg.size())), longest);
  return folder_ / name;
}

SDL_Surface* RasterCache::Load(const Bytes& svg, int longest) {
  if (!enabled() || svg.empty()) return nullptr;
  File f(std::fopen(FileFor(svg, longest).c_str(), "rb"));
  if (!f) return nullptr;
  Header h;
  if (std::fread(&h, sizeof h, 1, f.get()) != 1) return nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.rasteriser != RasteriserVersion() ||
      h.longest != static_cast<uint32_t>(longest) || h.svgSize != svg.size() ||
      h.svgHash != Hash(svg.data(), svg.size()))
    return nullptr;
  if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) return nullptr;
  const auto format = static_cast<SDL_PixelFormatEnum>(h.format);
  if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4) return nullptr;

  Bytes kept(svg.size());
  if (std::fread(kept.data(), 1, kept.size(), f.get()) != kept.size() || kept != svg) return nullptr;

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, format);
  if (!s) return nullptr;
  const size_t rowBytes = size_t{h.width} * 4;
  bool whole = true;
  if (static_cast<size_t>(s->pitch) == rowBytes) {
    whole = std::fread(s->pixels, 1, rowBytes * h.height, f.get()) == rowBytes * h.height;
  } else {
    for (int y = 0; y < s->h && whole; ++y)
      whole = std::fread(static_cast<unsigned char*>(s->pixels) + y * s->pitch, 1, rowBytes, f.get()) == rowBytes;
  }
  // Nothing may follow the pixels: a longer file is not one this code wrote.
  if (!whole || std::fgetc(f.get()) != EOF || PixelHash(s) != h.pixelHash) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  ++hits_;
  return s;
}

void RasterCache::Store(const Bytes& svg, int longest, const SDL_Surface* picture) {
  if (!enabled() || unwritable_ || svg.empty() || !picture || picture->w <= 0 || picture->h <= 0 ||
      picture->w > kMaxSide || picture->h > kMaxSide || !picture->format || picture->format->BytesPerPixel != 4)
    return;
  if (!folderMade_) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_, ec)) {
      unwritable_ = true;
      Log::Infof("pictures are not kept between runs: {} cannot be made ({})", folder_.string(),
                 ec ? ec.message() : "not a folder");
      return;
    }
    folderMade_ = true;
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.rasteriser = RasteriserVersion();
  h.longest = static_cast<uint32_t>(longest);
  h.width = static_cast<uint32_t>(picture->w);
  h.height = static_cast<uint32_t>(picture->h);
  h.format = picture->format->format;
  h.svgSize = svg.size();
  h.svgHash = Hash(svg.data(), svg.size());
  h.pixelHash = PixelHash(picture);

  // A name of this process's own, renamed over the kept one when whole.
  static std::atomic<unsigned> serial{0};
  const std::filesystem::path target = FileFor(svg, longest);
  std::filesystem::path temp = target;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld-%u.part", static_cast<long>(getpid()), serial++);
  temp += suffix;
  bool ok = false;
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (f) {
      ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1 && std::fwrite(svg.data(), 1, svg.size(), f.get()) == svg.size();
      const size_t rowBytes = static_cast<size_t>(picture->w) * 4;
      for (int y = 0; y < picture->h && ok; ++y)
        ok = std::fwrite(static_cast<const unsigned char*>(picture->pixels) + y * picture->pitch, 1, rowBytes,
                         f.get()) == rowBytes;
      ok = std::fflush(f.get()) == 0 && ok;
    }
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    unwritable_ = true;
    Log::Infof("pictures are not kept between runs: {} cannot be written", folder_.string());
    return;
  }
  ++stores_;
}

}  // namespace platform
