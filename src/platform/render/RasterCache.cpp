#include "platform/render/RasterCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'F', 'D', 'R', 'A', 'S', 'T', 'E', '2'};  // 2: the four-lane hash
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

// A fast 64-bit hash; it tells damage and names files, the kept SVG bytes are
// compared whole before a picture is trusted. Four lanes of 8 bytes a step: the
// multiplies of one step do not wait for each other, so the pixels of a large
// picture hash at the speed they are read, not one multiply's latency per 8 bytes.
constexpr uint64_t kMix = 0xFF51AFD7ED558CCDull;

uint64_t Word(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

uint64_t Step(uint64_t h, uint64_t w) {
  h = (h ^ w) * kMix;
  return h ^ (h >> 31);
}

uint64_t Hash(const unsigned char* p, size_t n, uint64_t h = 0x9E3779B97F4A7C15ull) {
  h ^= n;
  size_t i = 0;
  if (n >= 32) {
    uint64_t a = h, b = h ^ 0x6A09E667F3BCC909ull, c = h ^ 0xBB67AE8584CAA73Bull, d = h ^ 0x3C6EF372FE94F82Bull;
    for (; i + 32 <= n; i += 32) {
      a = Step(a, Word(p + i));
      b = Step(b, Word(p + i + 8));
      c = Step(c, Word(p + i + 16));
      d = Step(d, Word(p + i + 24));
    }
    h = Step(Step(Step(a, b), c), d);
  }
  for (; i + 8 <= n; i += 8) h = Step(h, Word(p + i));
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

uint64_t PathHash(std::string_view path) {
  return Hash(reinterpret_cast<const unsigned char*>(path.data()), path.size());
}

// ---- the names this cache gives its files ----
// A picture: "<SVG path hash>-<SVG bytes hash>-<size>.raster", 16 hex digits
// each hash; earlier runs of the game named them "<SVG bytes hash>-<size>.raster".
// A write in progress: a picture's name, then ".<process>-<serial>.part".

bool IsHex(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}
bool IsDigits(std::string_view s, size_t most) {
  return !s.empty() && s.size() <= most && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsPictureName(std::string_view n) {
  constexpr std::string_view kEnd = ".raster";
  if (!n.ends_with(kEnd)) return false;
  n.remove_suffix(kEnd.size());
  if (n.size() < 18 || !IsHex(n.substr(0, 16)) || n[16] != '-') return false;
  n.remove_prefix(17);
  if (n.size() >= 18 && IsHex(n.substr(0, 16)) && n[16] == '-') n.remove_prefix(17);
  return IsDigits(n, 5);
}

bool IsTemporaryName(std::string_view n) {
  constexpr std::string_view kEnd = ".part";
  if (!n.ends_with(kEnd)) return false;
  n.remove_suffix(kEnd.size());
  const size_t dot = n.rfind('.');
  if (dot == std::string_view::npos || !IsPictureName(n.substr(0, dot))) return false;
  const std::string_view tag = n.substr(dot + 1);
  const size_t dash = tag.find('-');
  return dash != std::string_view::npos && IsDigits(tag.substr(0, dash), 10) && IsDigits(tag.substr(dash + 1), 10);
}

// A picture of the SVG file `written` names, from other bytes of it.
bool SameFileOtherBytes(std::string_view name, std::string_view written) {
  return name.size() > 34 && written.size() > 34 && name[33] == '-' && written[33] == '-' &&
         name.substr(0, 16) == written.substr(0, 16) && name.substr(17, 16) != written.substr(17, 16);
}

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::filesystem::path RasterCache::FileFor(std::string_view path, const Bytes& svg, int longest) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%016llx-%d.raster", static_cast<unsigned long long>(PathHash(path)),
                static_cast<unsigned long long>(Hash(svg.data(), svg.size())), longest);
  return folder_ / name;
}

SDL_Surface* RasterCache::Load(std::string_view path, const Bytes& svg, int longest) {
  if (!enabled() || svg.empty()) return nullptr;
  const std::filesystem::path file = FileFor(path, svg, longest);
  File f(std::fopen(file.c_str(), "rb"));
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
  // Used now: the file's time says so to later runs' pruning (a folder that
  // cannot be written keeps its times, and its files).
  futimens(fileno(f.get()), nullptr);
  used_.insert(file.filename().string());
  ++hits_;
  return s;
}

void RasterCache::Store(std::string_view path, const Bytes& svg, int longest, const SDL_Surface* picture) {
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
  if (!surveyed_) Survey();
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
  const std::filesystem::path target = FileFor(path, svg, longest);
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
  const std::string name = target.filename().string();
  used_.insert(name);
  Note(name, sizeof h + svg.size() + static_cast<uint64_t>(picture->w) * 4 * static_cast<uint64_t>(picture->h));
  Prune(name);
}

// ---- the budget ----

void RasterCache::Survey() {
  surveyed_ = true;
  DIR* dir = opendir(folder_.c_str());
  if (!dir) return;
  const int fd = dirfd(dir);
  const int64_t now = NowNs();
  while (const dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    const bool temporary = IsTemporaryName(name);
    if (!temporary && !IsPictureName(name)) continue;  // not ours: never counted, never removed
    struct stat st{};
    if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    Kept k{std::string(name), static_cast<uint64_t>(st.st_size), Nanoseconds(st.st_mtim), temporary};
    // A write that stopped long ago (the run ended before its rename) is litter.
    if (temporary && now - k.usedNs >= kStaleTemporary * 1'000'000'000) {
      if (unlinkat(fd, e->d_name, 0) == 0) ++removed_;
      continue;
    }
    keptBytes_ += k.bytes;
    kept_.push_back(std::move(k));
  }
  closedir(dir);
  std::sort(kept_.begin(), kept_.end(),
            [](const Kept& a, const Kept& b) { return a.usedNs != b.usedNs ? a.usedNs < b.usedNs : a.name < b.name; });
}

void RasterCache::Note(const std::string& name, uint64_t bytes) {
  for (Kept& k : kept_) {
    if (k.gone || k.name != name) continue;
    // Written over: the file holds this run's picture now.
    keptBytes_ = keptBytes_ - k.bytes + bytes;
    k.bytes = bytes;
    return;
  }
  kept_.push_back({name, bytes, NowNs(), false});
  keptBytes_ += bytes;
}

void RasterCache::Remove(Kept& k) {
  k.gone = true;
  std::error_code ec;
  const bool removed = std::filesystem::remove(folder_ / k.name, ec);
  if (ec) return;  // still there: still counted
  keptBytes_ -= k.bytes;
  if (removed) ++removed_;  // else another run removed it first
}

void RasterCache::Prune(const std::string& written) {
  for (Kept& k : kept_)
    if (!k.gone && !k.temporary && SameFileOtherBytes(k.name, written) && !used_.contains(k.name)) Remove(k);
  // Oldest first; what may not go now will not go later in this run either.
  const int64_t now = NowNs();
  while (keptBytes_ > budget_ && oldest_ < kept_.size()) {
    Kept& k = kept_[oldest_++];
    if (k.gone || used_.contains(k.name)) continue;
    const int64_t age = now - k.usedNs;
    if (age < (k.temporary ? kStaleTemporary : kRecent) * 1'000'000'000) continue;
    Remove(k);
  }
}

}  // namespace platform
