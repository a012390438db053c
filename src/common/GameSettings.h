#pragma once
// The application-wide settings, carried by the settings object the first scene
// makes and keeps for the whole run. Whether they exist at all tells the battle
// that the game was started through the normal scene chain, not a bare scene
// built by a test.
#include "platform/core/Math.h"
#include "common/Published.h"

namespace game {

struct GameSettings {
  platform::Vector2 resolution{1280, 720};  // design resolution; the battle camera keeps its ratio
  int setFPS = -1;                           // target frame rate; -1 leaves the platform's pacing
  bool showInfor = true;                     // frame-time overlay

  // The run's settings, or null when no settings object exists.
  static const GameSettings* Current() { return current_.get(); }
  // The settings object names itself; when it is gone Current() reads null again.
  static void Publish(const platform::Object* owner, const GameSettings* settings) { current_.Publish(owner, settings); }

 private:
  static inline Published<GameSettings> current_;
};

}  // namespace game
