#pragma once
// SVG pictures kept on disk between runs, exactly as the rasteriser made them
// (a large one that is one colour across kept as that one column, as drawn):
// drawing the first frame of a screen costs a file read per picture instead of
// a rasterisation. A picture is found by the SVG file's path and bytes and the
// size it was made at, and each kept file holds those bytes again, so an
// edited SVG never gets an old picture. A file that is short, damaged, made by
// another version of the image library or by other bytes is not used: the
// picture is rasterised again and the file written anew. Files are written
// under a temporary name and renamed, so runs side by side never read half a
// file.
//
// The folder stays within a budget. The first picture a run writes lists the
// folder once; from then on each write removes the pictures of the same file
// made from other bytes (an edited SVG leaves nothing behind) and, while the
// folder holds more than the budget, the least recently used pictures (a
// picture read is touched). Never removed: a picture this run read or wrote,
// one used within kRecent (another run may be using it, and a set of screens
// seen every day should not be drawn again every day), a temporary file
// younger than kStaleTemporary (a write in progress), and anything whose name
// is not one this cache gives its files.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Assets.h"

namespace platform {

class RasterCache {
 public:
  // About one and a half times what every screen of a phone needs; three
  // desktop window shapes need more, and stay while they are used (kRecent).
  static constexpr uint64_t kDefaultBudget = uint64_t{96} << 20;
  static constexpr int64_t kRecent = 24 * 3600;           // seconds
  static constexpr int64_t kStaleTemporary = 3600;        // seconds

  // No folder: nothing is kept or read.
  RasterCache() = default;
  explicit RasterCache(std::filesystem::path folder, uint64_t budgetBytes = kDefaultBudget)
      : folder_(std::move(folder)), budget_(budgetBytes) {}

  const std::filesystem::path& folder() const { return folder_; }
  bool enabled() const { return !folder_.empty(); }
  uint64_t budget() const { return budget_; }

  // The picture made before from `svg` (the file `path`) at `longest` (the
  // size asked of the rasteriser), as a new surface the caller frees; null when
  // none is kept or the kept one cannot be trusted.
  SDL_Surface* Load(std::string_view path, const Bytes& svg, int longest);
  // Keeps `picture`, just rasterised from `svg` at `longest`, and keeps the
  // folder within its budget. Quietly does nothing when the folder cannot be
  // written (said once in the log).
  void Store(std::string_view path, const Bytes& svg, int longest, const SDL_Surface* picture);

  // The file `svg` at `longest` is kept in (whether or not it exists).
  std::filesystem::path FileFor(std::string_view path, const Bytes& svg, int longest) const;

  uint64_t hits() const { return hits_; }
  uint64_t stores() const { return stores_; }
  uint64_t removed() const { return removed_; }  // files this cache removed from the folder
  // What the folder's kept pictures held when last counted (after the first
  // write of a run); 0 before.
  uint64_t keptBytes() const { return keptBytes_; }

 private:
  struct Kept {
    std::string name;
    uint64_t bytes = 0;
    int64_t usedNs = 0;  // the file's time: written, or last read
    bool temporary = false;
    bool gone = false;
  };

  void Survey();
  void Note(const std::string& name, uint64_t bytes);
  void Remove(Kept& k);
  void Prune(const std::string& written);

  std::filesystem::path folder_;
  uint64_t budget_ = kDefaultBudget;
  bool folderMade_ = false;
  bool unwritable_ = false;
  bool surveyed_ = false;
  std::vector<Kept> kept_;  // the survey's, oldest first, then this run's writes
  size_t oldest_ = 0;       // kept_ before it are gone or may not go
  uint64_t keptBytes_ = 0;
  std::unordered_set<std::string> used_;  // names this run read or wrote
  uint64_t hits_ = 0;
  uint64_t stores_ = 0;
  uint64_t removed_ = 0;
};

}  // namespace platform
