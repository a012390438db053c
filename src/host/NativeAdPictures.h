#pragma once
// The pictures one native-ad canvas has asked for: each download fills one
// image slot when it arrives. Every ad shown is a new generation: Clear
// (the canvas's reset) cancels what is still on its way, takes every picture
// out of its slot and frees it, so a picture of an earlier ad can never turn
// up in a later one, and nothing arrives for a canvas that has gone.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/net/PictureDownloader.h"
#include "platform/ui/Image.h"

namespace game {

class NativeAdPictures {
 public:
  // `owner` is the canvas this belongs to (a member of it).
  explicit NativeAdPictures(platform::Component* owner) : owner_(owner) {}
  ~NativeAdPictures() { Clear(); }
  NativeAdPictures(const NativeAdPictures&) = delete;
  NativeAdPictures& operator=(const NativeAdPictures&) = delete;

  // Downloads `url` into `slot` (logged step by step as the ad's tools expect).
  void Load(const std::string& url, platform::Image* slot);
  void Clear();

  int started() const { return started_; }  // downloads started, over the canvas's life
  uint64_t generation() const { return generation_; }
  size_t waiting() const { return tickets_.size(); }
  size_t shown() const { return held_.size(); }

 private:
  void Arrived(uint64_t generation, uint64_t ticket, platform::Handle<platform::Image> slot,
               platform::PictureResult&& result);

  struct Held {
    platform::Handle<platform::Image> slot;
    platform::DownloadedPicture picture;
  };
  platform::Handle<platform::Component> owner_;
  uint64_t generation_ = 0;
  int started_ = 0;
  std::vector<uint64_t> tickets_;
  std::vector<Held> held_;
};

}  // namespace game
