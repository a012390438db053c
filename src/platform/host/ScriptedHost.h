#pragma once
// A host for tests and input scripts: it shows nothing, keeps every message the
// game sent, in order, and answers only when told.
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostChannel.h"

namespace platform {

struct SentMessage {
  std::string name;
  std::string text;
  bool operator==(const SentMessage&) const = default;
};

class ScriptedHost : public HostChannel {
 public:
  void Send(std::string_view name, std::string_view text) override;
  std::string_view kind() const override { return "scripted"; }

  const std::vector<SentMessage>& sent() const { return sent_; }
  size_t Count(std::string_view name) const;
  // The last message of that name, or null.
  const SentMessage* Last(std::string_view name) const;
  void ClearSent() { sent_.clear(); }

  // Queues a callback to the receiver (Host::Reply); it arrives next frame.
  bool Answer(std::string_view method, std::string_view text);

 private:
  std::vector<SentMessage> sent_;
};

}  // namespace platform
