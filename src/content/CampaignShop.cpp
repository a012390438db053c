/*
 * Spends coins on upgrades one purchase at a time, cheapest offer first, until nothing fits above
 * the reserve or a purchase is refused. Each pass reads the wallet, the steps and the stock
 * afresh, so one purchase shapes the next choice.
 */
#include "content/CampaignShop.h"

#include <algorithm>

#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// A soldier type is worth upgrading once a slot that holds it is open.
bool TypeInPlay(const SoldierSet& set, const std::string& id, int level) {
  for (const SlotDef& slot : set.slots) {
    // A slot that opens exactly at `level` already counts.
    if (slot.unlockAtLevel > level) continue;
    for (const std::string& name : slot.soldiers)
      if (const SoldierDef* s = set.Soldier(name); s && s->type == id) return true;
  }
  return false;
}

// The boost kind with the fewest arrows left (the first of equals in this order).
ItemType LowestBoost() {
  ItemType low = ItemType::Freeze;
  for (ItemType t : {ItemType::Freeze, ItemType::Lightning, ItemType::Posion})
    if (Upgrades::BoostStock(t) < Upgrades::BoostStock(low)) low = t;
  return low;
}

}  // namespace

std::string CampaignShop::Shop(const SoldierSet& soldiers, int nextLevel, int reserve) {
  const Economy& prices = Upgrades::Prices();
  std::string bought;
  for (;;) {
    const int coins = Wallet::Coins();
    enum class What { None, Wall, Soldier, Boost } what = What::None;
    int price = 0;
    const SoldierTypeDef* type = nullptr;
    auto consider = [&](What w, int p, const SoldierTypeDef* t = nullptr) {
      // The reserve may be reached but not cut into: with 100 coins and a reserve of 70, a price
      // of 30 passes and 31 is dropped.
      if (coins - p < reserve) return;
      // Strictly less, so at equal prices the earlier offer stays: wall, then soldier types in
      // list order, then boost.
      if (what == What::None || p < price) {
        what = w;
        price = p;
        type = t;
      }
    };
    if (Upgrades::WallStepsBought() < prices.wall.maxUpgrade) consider(What::Wall, prices.wall.StepPrice(Upgrades::WallStepsBought()));
    for (const SoldierTypeDef& t : soldiers.types) {
      const int step = Upgrades::NextSoldierStep(t.ID, t.UpgradeSteps);
      if (step >= 0 && TypeInPlay(soldiers, t.ID, nextLevel))
        consider(What::Soldier, t.UpgradeSteps[static_cast<size_t>(step)].price, &t);
    }
    const ItemType boost = LowestBoost();
    // Testing the lowest stock covers all three kinds: 2, 1, 1 offers Lightning, while 2, 2, 2
    // offers none.
    if (Upgrades::BoostStock(boost) < 2) consider(What::Boost, prices.Boost(boost).coinPrice);

    // With no offer this stays AtLimit, which ends the loop below.
    Purchase done = Purchase::AtLimit;
    const char* name = "";
    switch (what) {
      case What::Wall:
        done = Upgrades::BuyWallStep();
        name = "wall";
        break;
      case What::Soldier:
        done = Upgrades::BuySoldierStep(type->ID, type->UpgradeSteps);
        name = type->ID.c_str();
        break;
      case What::Boost:
        done = Upgrades::BuyBoostItem(boost);
        name = "boost";
        break;
      case What::None: break;
    }
    if (done != Purchase::Bought) break;
    if (!bought.empty()) bought += ' ';
    bought += name;
  }
  return bought;
}

}  // namespace game
