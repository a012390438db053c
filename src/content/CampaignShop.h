#pragma once
// What a player buys in the upgrade shop between two battles, as the balance
// campaign plays it: the stored purchases the shop makes (wall steps, soldier
// damage steps, boost items) bought with the stored coins, keeping enough back
// to hire soldiers in the next battle. Prices are the shop's.
#include <string>

#include "content/SoldierData.h"

namespace game {

struct ShopPrices {
  int wallStep = 1000;  // the shop's fortress price (GameMode's upgradeFortressPrice)
  int wallSteps = 5;
  int wallPercent = 20;
  int boostItem = 1000;  // each of the three boost prices

  // The prices the settings object gives the shop, when there is one.
  static ShopPrices FromGameMode();
};

class CampaignShop {
 public:
  // Spends the stored coins on the cheapest useful purchase, again and again,
  // until nothing more is affordable above `reserve`; soldier types are only
  // bought once a slot of theirs is open at `nextLevel`. Returns what was
  // bought, e.g. "wall archer boost".
  static std::string Shop(const SoldierSet& soldiers, int nextLevel, const ShopPrices& prices, int reserve);
};

}  // namespace game
