/*
 * Takes cost, remaining lock and fuel from the shared fuel bar; Throw launches the bottle and then
 * charges that bar.
 */
#include "arsenal/FlameBottleBtn.h"

#include "arsenal/FlameBottle.h"
#include "arsenal/FuelBarController.h"

namespace game {

// Without a fuel bar the three getters all return 0.
int FlameBottleBtn::Cost() const {
  FuelBarController* fuel = FuelBarController::Instance();
  return fuel ? fuel->flameBottleCost : 0;
}

float FlameBottleBtn::RechargeLeft() const {
  FuelBarController* fuel = FuelBarController::Instance();
  return fuel ? fuel->flameBottleRechargeTimeCounter : 0;
}

float FlameBottleBtn::FuelLeft() const {
  FuelBarController* fuel = FuelBarController::Instance();
  return fuel ? fuel->currentFuel : 0;
}

// Tests neither fuel nor lock, so the caller must have done that first.
void FlameBottleBtn::Throw(platform::Vector2 target) {
  if (flameBottle)
    if (platform::GameObject* thrown = platform::Instantiate(flameBottle, kThrowFrom))
      if (auto* bottle = thrown->GetComponent<FlameBottle>()) bottle->targetPos = target;
  if (FuelBarController* fuel = FuelBarController::Instance()) fuel->UseFlameBottle();
}

}  // namespace game
