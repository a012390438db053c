#pragma once
// The victory screen's star sequence: one star for any win, a second when more
// than half the fortress's health is left, a third when more than 80 % is
// left, each 0.6 s after the one before; then the stars are stored and the
// buttons appear (the next-level button only when there is a next level).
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
