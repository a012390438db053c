#pragma once
// What a player buys in the upgrade shop between two battles, as the balance
// campaign plays it: wall steps, soldier damage steps and boost items, bought
// through Upgrades at the shop's own prices (data/economy.json and
// data/soldiers.json), keeping enough back to hire soldiers in the next battle.
#include <string>

#include "content/SoldierData.h"

namespace game {

class CampaignShop {
 public:
  // Spends the stored coins on the cheapest useful purchase, again and again,
  // until nothing more is affordable above `reserve`; soldier types are only
  // bought once a slot of theirs is open at `nextLevel`. Returns what was
  // bought, e.g. "wall archer boost".
  static std::string Shop(const SoldierSet& soldiers, int nextLevel, int reserve);
};

}  // namespace game
