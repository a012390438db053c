/*
 * Reads and writes a soldier type's stored upgrade values under its ID, leaving the choice and
 * granting of the next step to Upgrades.
 */
#include "arsenal/UpgradedCharacterParameter.h"

#include "progression/Keys.h"
#include "progression/Upgrades.h"

namespace game {

int UpgradedCharacterParameter::CurrentUpgrade() const { return Upgrades::NextSoldierStep(ID, UpgradeSteps); }

// Stores the count alone, unchecked against UpgradeSteps; the damage is set separately.
void UpgradedCharacterParameter::CurrentUpgrade(int steps) { Keys::UpgradeHealthCurrent.Set(ID, steps); }

int UpgradedCharacterParameter::UpgradeRangeDamage() const { return Keys::UpgradeRangeDamage.Get(ID); }

void UpgradedCharacterParameter::UpgradeRangeDamage(int damage) { Keys::UpgradeRangeDamage.Set(ID, damage); }

void UpgradedCharacterParameter::UpgradeCharacter() { Upgrades::GrantSoldierStep(ID, UpgradeSteps); }

}  // namespace game
