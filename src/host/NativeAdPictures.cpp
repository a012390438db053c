#include "host/NativeAdPictures.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/host/HostText.h"

namespace game {

using platform::ClipForLog;
namespace Log = platform::Log;

void NativeAdPictures::Load(const std::string& url, platform::Image* slot) {
  ++started_;
  Log::Info("开始加载图片" + ClipForLog(url));
  platform::PictureDownloader* downloader = platform::PictureDownloader::Current();
  if (!downloader) {
    Log::Warning("picture: " + ClipForLog(url) + ": refused: this run downloads no pictures-----------------");
    return;
  }
  platform::Handle<platform::Component> owner = owner_;
  const uint64_t generation = generation_;
  platform::Handle<platform::Image> target(slot);
  // The ticket is known only once Fetch returns; the answer comes in a later frame.
  auto ticket = std::make_shared<uint64_t>(0);
  *ticket = downloader->Fetch(url, [this, owner, generation, target, ticket](platform::PictureResult&& r) {
    if (!owner) return;  // the canvas went (it cancels its downloads, so this is only a guard)
    Arrived(generation, *ticket, target, std::move(r));
  });
  tickets_.push_back(*ticket);
  Log::Info("请求中");
}

void NativeAdPictures::Arrived(uint64_t generation, uint64_t ticket, platform::Handle<platform::Image> slot,
                               platform::PictureResult&& r) {
  std::erase(tickets_, ticket);
  Log::Info("请求完毕True");
  if (generation != generation_) {
    Log::Info("picture " + ClipForLog(r.url) + " came for an ad no longer shown: dropped");
    return;
  }
  if (!r.ok()) {
    Log::Info(r.error + "-----------------");
    return;
  }
  if (!slot) return;  // the slot's element went: the picture goes with the result
  slot->sprite = r.picture.sprite();
  slot->SetEnabled(true);
  Log::Info(fmt::format("图片加载完成 {} ({} x {}, from {})", r.picture.sprite(), r.picture.width(),
                        r.picture.height(), ClipForLog(r.url)));
  held_.push_back({slot, std::move(r.picture)});
}

void NativeAdPictures::Clear() {
  ++generation_;
  if (!tickets_.empty()) {
    if (platform::PictureDownloader* downloader = platform::PictureDownloader::Current())
      for (uint64_t t : tickets_) downloader->Cancel(t);
    tickets_.clear();
  }
  for (Held& h : held_) {
    if (platform::Image* image = h.slot.get()) {
      image->sprite.clear();
      image->SetEnabled(false);
    }
  }
  held_.clear();  // the pictures' sprites and textures go here
}

}  // namespace game
