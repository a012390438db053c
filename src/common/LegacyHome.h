#pragma once
// The earlier home screen's controller (battle/MainMenuHomeScene), which the
// normal flow no longer reaches, publishes its scene loader here while it
// lives, so a level button of its map (home/Level) can start a battle through
// it without knowing it.
#include <string_view>

#include "platform/core/Object.h"

namespace game {

class LegacyHome {
 public:
  virtual ~LegacyHome() = default;
  // Shows its loading screen and loads `scene` in the background.
  virtual void LoadScene(std::string_view scene) = 0;

  // The living one, or null.
  static LegacyHome* Instance() { return owner_ ? home_ : nullptr; }
  static void Publish(const platform::Object* owner, LegacyHome* home) {
    owner_ = owner;
    home_ = home;
  }

 private:
  static inline platform::Handle<const platform::Object> owner_;
  static inline LegacyHome* home_ = nullptr;
};

}  // namespace game
