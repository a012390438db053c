#pragma once
// SVG pictures kept on disk between runs, exactly as the rasteriser made them:
// drawing the first frame of a screen costs a file read per picture instead of
// a rasterisation. A picture is found by the SVG file's bytes and the size it
// was made at, and each kept file holds those bytes again, so an edited SVG
// never gets an old picture. A file that is short, damaged, made by another
// version of the image library or by other bytes is not used: the picture is
// rasterised again and the file written anew. Files are written under a
// temporary name and renamed, so runs side by side never read half a file.
#include <SDL.h>

#include <cstdint>
#include <filesystem>

#include "platform/core/Assets.h"

namespace platform {

class RasterCache {
 public:
  // No folder: nothing is kept or read.
  RasterCache() = default;
  explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  bool enabled() const { return !folder_.empty(); }

  // The picture made before from `svg` at `longest` (the size asked of the
  // rasteriser), as a new surface the caller frees; null when none is kept or
  // the kept one cannot be trusted.
  SDL_Surface* Load(const Bytes& svg, int longest);
  // Keeps `picture`, just rasterised from `svg` at `longest`. Quietly does
  // nothing when the folder cannot be written (said once in the log).
  void Store(const Bytes& svg, int longest, const SDL_Surface* picture);

  // The file `svg` at `longest` is kept in (whether or not it exists).
  std::filesystem::path FileFor(const Bytes& svg, int longest) const;

  uint64_t hits() const { return hits_; }
  uint64_t stores() const { return stores_; }

 private:
  std::filesystem::path folder_;
  bool folderMade_ = false;
  bool unwritable_ = false;
  uint64_t hits_ = 0;
  uint64_t stores_ = 0;
};

}  // namespace platform
