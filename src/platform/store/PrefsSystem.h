#pragma once
// Writes the frame's preference changes to disk at the end of every frame that
// made any, so game code that never calls Save() loses at most one frame of
// writes in a crash. A frame without writes costs one check.
#include "platform/core/Engine.h"

namespace platform {

class PrefsStore;

class PrefsSystem : public System {
 public:
  // `store` null: the store behind Prefs, looked up each frame so a later
  // Prefs::Open() is followed.
  explicit PrefsSystem(PrefsStore* store = nullptr) : store_(store) {}
  ~PrefsSystem() override;  // the engine's last frame may have written too

  void EndFrame() override;
  // The app leaving the screen may be the last the game hears before the
  // phone ends it: what the frame wrote goes to disk at once.
  void OnEnterBackground() override { EndFrame(); }

 private:
  PrefsStore* store_;
};

}  // namespace platform
