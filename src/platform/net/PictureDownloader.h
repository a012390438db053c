#pragma once
// Pictures from the web for the user interface. A download runs on the
// service's worker thread (libcurl), which also decodes the picture (only PNG
// and JPEG, by decoders that stop at the first fault: PictureDecoder.h); the
// pixels are handed over on the game thread at the start of a later frame and
// registered as a sprite an Image can show by name.
//
// The addresses come from outside the game, so every download is held to
// limits: http and https only, at most a few redirects, a cap on the bytes
// counted as they arrive, connect and total time-outs, PNG or JPEG no bigger
// than a set size read from the file's header before anything is decoded.
// Every refusal is one log line ("picture: ADDRESS: refused: WHY").
//
// A download is a ticket. Cancelling it (or CancelAll, or the service going)
// means its callback never runs; a result that arrives for a cancelled ticket
// is dropped with its picture (not even decoded when the worker knew in time).
// The picture belongs to whoever holds the DownloadedPicture: dropping it
// removes the sprite and frees its texture.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/net/PictureDecoder.h"

namespace platform {

struct PictureLimits {
  int maxRedirects = 3;
  size_t maxBytes = size_t{4} << 20;  // counted as the bytes arrive
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 20000;
  int maxSide = 2048;  // pixels, each way
  size_t maxUrlBytes = 2048;
  size_t maxInFlight = 16;
};

// A downloaded picture registered as a sprite; move-only, frees it when dropped.
class DownloadedPicture {
 public:
  DownloadedPicture() = default;
  DownloadedPicture(std::string sprite, int width, int height);
  ~DownloadedPicture();
  DownloadedPicture(DownloadedPicture&& other) noexcept;
  DownloadedPicture& operator=(DownloadedPicture&& other) noexcept;
  DownloadedPicture(const DownloadedPicture&) = delete;
  DownloadedPicture& operator=(const DownloadedPicture&) = delete;

  // The sprite name to put into an Image; empty for none.
  const std::string& sprite() const { return sprite_; }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return !sprite_.empty(); }
  void Reset();

 private:
  std::string sprite_;
  int width_ = 0, height_ = 0;
};

struct PictureResult {
  std::string url;
  DownloadedPicture picture;  // empty when refused
  std::string error;          // why, when refused
  bool ok() const { return static_cast<bool>(picture); }
};

class PictureDownloader : public System {
 public:
  using Done = std::function<void(PictureResult&& result)>;

  explicit PictureDownloader(PictureLimits limits = {});
  ~PictureDownloader() override;

  // The engine's service, or null.
  static PictureDownloader* Current();
  // Back to a fresh process: every downloaded picture goes from the sprites.
  static void ResetState();

  // Starts a download; `done` runs on the game thread in a later frame (also
  // for an address refused at once). Returns the ticket, never 0.
  uint64_t Fetch(std::string url, Done done);
  void Cancel(uint64_t ticket);
  void CancelAll();

  // Delivers finished downloads; BeginFrame calls it.
  void DeliverFinished();
  void BeginFrame() override;

  // Downloads started and not yet delivered or cancelled.
  size_t pending() const;
  const PictureLimits& limits() const { return limits_; }

  struct Job;

 private:
  struct Finished {
    uint64_t ticket;
    std::string url;
    DecodedPicture picture;  // decoded on the worker
    std::string error;
  };
  void WorkerLoop();
  void Wake();
  bool Cancelled(uint64_t ticket) const;  // the worker asks before decoding
  PictureResult Register(Finished& finished);

  PictureLimits limits_;
  uint64_t nextTicket_ = 1;
  std::vector<std::pair<uint64_t, Done>> waiting_;  // game thread only

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::vector<uint64_t> cancelled_;
  std::vector<Finished> finished_;
  bool stop_ = false;
  void* multi_ = nullptr;  // the worker's curl multi handle, for waking it
  std::thread worker_;
  std::vector<Finished> batch_;
};

}  // namespace platform
