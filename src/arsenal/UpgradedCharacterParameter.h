#pragma once
// A soldier type's permanent damage upgrades, shared by the battle soldier and
// its upgrade-shop entry through the type's identifier. Two stored values per
// identifier: the number of steps bought and the extra damage they add up to.
#include <string>
#include <vector>

#include "progression/UpgradeStep.h"
#include "platform/core/Component.h"

namespace game {

class UpgradedCharacterParameter : public platform::Component {
 public:
  std::string ID = "unique ID";
  std::vector<UpgradeStep> UpgradeSteps;

  // Index of the next step to buy, or -1 once every step is bought.
  int CurrentUpgrade() const;
  void CurrentUpgrade(int steps);
  int UpgradeRangeDamage() const;
  void UpgradeRangeDamage(int damage);

  // Adds the next step's damage and counts it bought; nothing once all are
  // bought. Free: a purchase goes through Upgrades::BuySoldierStep, which
  // charges and then takes the same step.
  void UpgradeCharacter();
};

}  // namespace game
