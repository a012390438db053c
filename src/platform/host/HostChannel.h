#pragma once
// The line to the app that hosts the game: the Android activity on a phone, a
// stand-in on the desktop, a script in tests. Every call is one named message
// with one text. Answers come back as named callbacks with one text; channels
// post them with Host::Reply and the HostSystem delivers them between frames.
#include <string_view>

namespace platform {

class HostChannel {
 public:
  virtual ~HostChannel() = default;
  virtual void Send(std::string_view name, std::string_view text) = 0;
  // Once a frame, before answers are delivered, with real (unscaled) seconds:
  // stand-in hosts run their timers and read the keyboard here.
  virtual void Tick(float realDeltaTime) { (void)realDeltaTime; }
  // Overlays a stand-in host draws over the game (video, toasts, dialogs).
  virtual void Draw() {}
  virtual std::string_view kind() const = 0;  // for log lines
  // Whether an overlay of the host's own (a video, a question) is in front of
  // the game this frame and the back key is the host's, not the game's.
  virtual bool holdsBackKey() const { return false; }
};

}  // namespace platform
