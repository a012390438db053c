/*
 * Feeds the throw button from the grenade half of the fuel bar, and on Throw creates the grenade,
 * aims it and charges the bar.
 */
#include "arsenal/GrenadeBtn.h"

#include "arsenal/FuelBarController.h"
#include "arsenal/Grenade.h"

namespace game {

int GrenadeBtn::Cost() const {
  FuelBarController* fuel = FuelBarController::Instance();
  return fuel ? fuel->grenadeCost : 0;
}

float GrenadeBtn::RechargeLeft() const {
  FuelBarController* fuel = FuelBarController::Instance();
  return fuel ? fuel->grenadeRechargeTimeCounter : 0;
}

float GrenadeBtn::FuelLeft() const {
  FuelBarController* fuel = FuelBarController::Instance();
  return fuel ? fuel->currentFuel : 0;
}

// The target is set directly rather than through Init, so the grenade keeps its template's damage.
// Fuel and lock are not tested here; that is up to the caller.
void GrenadeBtn::Throw(platform::Vector2 target) {
  if (grenade)
    if (platform::GameObject* thrown = platform::Instantiate(grenade, kThrowFrom))
      if (auto* g = thrown->GetComponent<Grenade>()) g->targetPos = target;
  if (FuelBarController* fuel = FuelBarController::Instance()) fuel->UseGrenade();
}

}  // namespace game
