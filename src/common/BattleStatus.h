#pragma once
// The one question the rest of the game asks about the battle: what state is it
// in? The battle controller publishes where its state lives; the weapons, the
// enemies and the camera read it here without knowing the controller.
#include "common/GameState.h"
#include "common/Published.h"

namespace game {

class BattleStatus {
 public:
  // The running battle's state; Menu when no battle controller exists.
  static GameState State() {
    const GameState* state = state_.get();
    return state ? *state : GameState::Menu;
  }
  static bool IsPlaying() { return State() == GameState::Playing; }
  // Whether a battle scene's controller is there, whatever its state.
  static bool InBattle() { return state_.get() != nullptr; }

  // The controller names itself and its state; when the controller is gone the
  // answer goes back to Menu by itself.
  static void Publish(const platform::Object* controller, const GameState* state) { state_.Publish(controller, state); }

 private:
  static inline Published<GameState> state_;
};

}  // namespace game
