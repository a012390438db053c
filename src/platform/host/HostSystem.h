#pragma once
// Plugs the host into the frame: at the start of every frame the channel ticks,
// then the answers that arrived are delivered to their receivers, the scene
// objects named in them, through HostMessageTarget components. Add it after the
// input system so a stand-in host sees this frame's keys.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/host/HostChannel.h"

namespace platform {

class HostSystem : public System {
 public:
  explicit HostSystem(std::unique_ptr<HostChannel> channel = nullptr);
  ~HostSystem() override;

  // Replaces the channel (the old one goes).
  void SetChannel(std::unique_ptr<HostChannel> channel);
  HostChannel* channel() const { return channel_.get(); }

  void BeginFrame() override;
  // Delivers what is queued now; BeginFrame calls it. Answers posted while
  // delivering wait for the next frame, so a callback never recurses.
  void DeliverPending();
  size_t deliveredCount() const { return delivered_; }

 private:
  std::unique_ptr<HostChannel> channel_;
  std::vector<HostMessage> batch_;
  size_t delivered_ = 0;
};

}  // namespace platform
