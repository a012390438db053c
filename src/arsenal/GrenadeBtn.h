#pragma once
// The grenade button: drag it onto any point of the battlefield.
#include "arsenal/ThrowButton.h"

namespace game {

class GrenadeBtn : public ThrowButton {
 public:
  const platform::Template* grenadeLocator = nullptr;  // the drag marker
  const platform::Template* grenade = nullptr;         // the thrown grenade

 protected:
  const platform::Template* MarkerTemplate() const override { return grenadeLocator; }
  int Cost() const override;
  float RechargeLeft() const override;
  float FuelLeft() const override;
  platform::Vector2 MarkerPoint(platform::Vector2 pointer) const override { return pointer; }
  void Throw(platform::Vector2 target) override;
};

}  // namespace game
