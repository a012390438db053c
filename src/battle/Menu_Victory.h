#pragma once
// The victory screen's star sequence: the stars earned when the battle was won
// (GameManager::StarsFor), each 0.6 s after the one before; then the buttons
// appear (the next-level button only when there is a next level).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class Menu_Victory : public platform::Component {
 public:
  static constexpr float kStarStep = 0.6f;
  static constexpr float kButtonsDelay = 0.5f;

  platform::Handle<platform::GameObject> Menu, Restart, Next;  // button groups
  platform::Handle<platform::GameObject> Star1, Star2, Star3;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine StarsCo();
};

}  // namespace game
