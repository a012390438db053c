#include "arsenal/UpgradedCharacterParameter.h"

#include "progression/Keys.h"

namespace game {

int UpgradedCharacterParameter::CurrentUpgrade() const {
  int bought = Keys::UpgradeHealthCurrent.Get(ID);
  // A damaged store could hold a negative count; it reads as nothing bought so
  // the step list is never indexed before its start.
  if (bought < 0) bought = 0;
  if (bought >= static_cast<int>(UpgradeSteps.size())) return -1;
  return bought;
}

void UpgradedCharacterParameter::CurrentUpgrade(int steps) { Keys::UpgradeHealthCurrent.Set(ID, steps); }

int UpgradedCharacterParameter::UpgradeRangeDamage() const { return Keys::UpgradeRangeDamage.Get(ID); }

void UpgradedCharacterParameter::UpgradeRangeDamage(int damage) { Keys::UpgradeRangeDamage.Set(ID, damage); }

void UpgradedCharacterParameter::UpgradeCharacter() {
  const int current = CurrentUpgrade();
  if (current == -1) return;
  UpgradeRangeDamage(UpgradeRangeDamage() + UpgradeSteps[static_cast<size_t>(current)].rangeDamageStep);
  CurrentUpgrade(current + 1);
}

}  // namespace game
