#pragma once

namespace game {

// One purchasable damage step of a soldier type in the upgrade shop.
struct UpgradeStep {
  int price = 0;            // coins the shop charges for this step
  int rangeDamageStep = 0;  // extra damage it adds
};

}  // namespace game
