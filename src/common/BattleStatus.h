#pragma once
// The one question the rest of the game asks about the battle: what state is it
// in? The battle controller publishes where its state lives; the weapons, the
// enemies and the camera read it here without knowing the controller.
#include "common/GameState.h"
#include "platform/core/Object.h"

namespace game {

class BattleStatus {
 public:
  // The running battle's state; Menu when no battle controller exists.
  static GameState State() { return owner_ ? *state_ : GameState::Menu; }
  static bool IsPlaying() { return State() == GameState::Playing; }

  // The controller names itself and its state; when the controller is gone the
  // answer goes back to Menu by itself.
  static void Publish(const platform::Object* controller, const GameState* state) {
    owner_ = controller;
    state_ = state;
  }

 private:
  static inline platform::Handle<const platform::Object> owner_;
  static inline const GameState* state_ = nullptr;
};

}  // namespace game
