#pragma once
// The flame-bottle button: drag it to a height of the battlefield. The marker
// stays on the middle line, so the bottle always flies straight up from the
// fortress.
#include "arsenal/ThrowButton.h"

namespace game {

class FlameBottleBtn : public ThrowButton {
 public:
  const platform::Template* locator = nullptr;      // the drag marker
  const platform::Template* flameBottle = nullptr;  // the thrown bottle

 protected:
  const platform::Template* MarkerTemplate() const override { return locator; }
  int Cost() const override;
  float RechargeLeft() const override;
  float FuelLeft() const override;
  platform::Vector2 MarkerPoint(platform::Vector2 pointer) const override { return {0, pointer.y}; }
  void Throw(platform::Vector2 target) override;
};

}  // namespace game
