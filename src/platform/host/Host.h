#pragma once
// The game's way to the host, and the host's way back.
//
// Out: Host::Send(name, text) hands one message to the channel of the engine's
// HostSystem (no system: logged and dropped, so code that announces ad moments
// runs unchanged in tests that need no host).
// Back: Host::Post(object, callback, text) queues an answer for the scene
// object of that name; it may be called from any thread (the Android host
// answers on its own UI thread). The HostSystem delivers the queue at the start
// of the next frame, on the game thread, in arrival order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HostChannel;

struct HostMessage {
  std::string target;  // name of the receiving scene object
  std::string method;  // callback name
  std::string text;
};

class Host {
 public:
  // What the queue takes. Longer texts, or more messages than this waiting at
  // once, are refused with a log line: a host gone wild must not eat memory.
  static constexpr size_t kMaxTextBytes = 1 << 20;
  static constexpr size_t kMaxNameBytes = 256;
  static constexpr size_t kMaxPending = 512;

  static void Send(std::string_view name, std::string_view text);
  static bool Post(std::string_view target, std::string_view method, std::string_view text);
  // Posts to the reply target: the object stand-in hosts answer to.
  static bool Reply(std::string_view method, std::string_view text);
  static void SetReplyTarget(std::string_view objectName);
  static std::string ReplyTarget();

  // The engine's current channel, or null.
  static HostChannel* Channel();
  template <class T>
  static T* ChannelAs() {
    return dynamic_cast<T*>(Channel());
  }

  // Queue access for the HostSystem and tests.
  static void TakePending(std::vector<HostMessage>& out);  // swaps; `out` comes back empty
  static size_t PendingCount();
  static void ClearPending();
};

}  // namespace platform
