/*
 * Keeps the fuel and the two throw locks as plain counters that Update moves on each frame. The
 * throw buttons read them through Instance and report a throw with UseGrenade or UseFlameBottle,
 * which takes the fuel and restarts that weapon's lock. Update then derives the two permissions
 * from the same numbers.
 */
#include "arsenal/FuelBarController.h"

#include <string>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace game {

using platform::Mathf::Clamp01;
using platform::Time;

void FuelBarController::Awake() {
  instance_ = this;
  currentFuel = fuelMax;
  grenadeRechargeTimeCounter = grenadeRechargeTime;
  flameBottleRechargeTimeCounter = flameBottleRechargeTime;
}

// Subtracts without a check: called with less fuel than the cost, it leaves currentFuel below 0
// until the refill catches up.
void FuelBarController::UseGrenade() {
  currentFuel -= static_cast<float>(grenadeCost);
  grenadeRechargeTimeCounter = grenadeRechargeTime;
}

void FuelBarController::UseFlameBottle() {
  currentFuel -= static_cast<float>(flameBottleCost);
  flameBottleRechargeTimeCounter = flameBottleRechargeTime;
}

void FuelBarController::CountDown(float& counter, float rechargeTime, const platform::Handle<platform::Image>& fill) {
  if (counter > 0) counter -= Time::deltaTime();
  // Must end on exactly 0, since Update tests the lock with == 0; a leftover of -0.01 would never
  // count down further and the button would stay locked.
  if (counter < 0) counter = 0;
  if (fill) fill->SetFillAmount(counter / rechargeTime);
}

// The steps keep this order: the buttons are judged before the locks count
// down, so a button opens one frame after its lock reaches 0.
void FuelBarController::Update() {
  const float dt = Time::deltaTime();
  if (fuelBarSlider) {
    const float wanted = fuelMax > 0 ? Clamp01(currentFuel / fuelMax) : 0.0f;
    // Closes a share of the gap per frame: at speed 2 and a 0.02 s frame that is 4 %, so a drop
    // from 1 to 0.75 first shows 0.99.
    fuelBarSlider->SetValue(platform::Mathf::Lerp(fuelBarSlider->value(), wanted, lerpSpeed * dt));
  }
  const int whole = static_cast<int>(currentFuel);
  if (fuelBarTxt && whole != shownFuel_) {
    shownFuel_ = whole;
    fuelBarTxt->text = std::to_string(whole);
    fuelBarTxt->text += ' ';
  }
  // The last refill step may go a little past the top.
  if (currentFuel < fuelMax) currentFuel += fuelRechargeSpeed * dt;

  canUseGrenade_ = currentFuel >= static_cast<float>(grenadeCost) && grenadeRechargeTimeCounter == 0;
  canUseFlameBottle_ = currentFuel >= static_cast<float>(flameBottleCost) && flameBottleRechargeTimeCounter == 0;
  if (grenadeBtn) grenadeBtn->SetInteractable(canUseGrenade_);
  if (flameBottleBtn) flameBottleBtn->SetInteractable(canUseFlameBottle_);

  CountDown(grenadeRechargeTimeCounter, grenadeRechargeTime, grenadeFillImage);
  CountDown(flameBottleRechargeTimeCounter, flameBottleRechargeTime, flameBottleFillImage);
}

}  // namespace game
