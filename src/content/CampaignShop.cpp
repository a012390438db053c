#include "content/CampaignShop.h"

#include <algorithm>

#include "battle/GameMode.h"
#include "progression/Keys.h"

namespace game {

ShopPrices ShopPrices::FromGameMode() {
  ShopPrices p;
  if (GameMode* mode = GameMode::Instance()) {
    p.wallStep = mode->upgradeFortressPrice;
    p.boostItem = std::max({mode->lightningArrowPrice, mode->poisonArrowPrice, mode->freezeArrowPrice});
  }
  return p;
}

namespace {

// A soldier type is worth upgrading once a slot that holds it is open.
bool TypeInPlay(const SoldierSet& set, const std::string& id, int level) {
  for (const SlotDef& slot : set.slots) {
    if (slot.unlockAtLevel > level) continue;
    for (const std::string& name : slot.soldiers)
      if (const SoldierDef* s = set.Soldier(name); s && s->type == id) return true;
  }
  return false;
}

}  // namespace

std::string CampaignShop::Shop(const SoldierSet& soldiers, int nextLevel, const ShopPrices& prices, int reserve) {
  std::string bought;
  for (;;) {
    const int coins = Keys::HoltCoins.Get();
    enum class What { None, Wall, Soldier, Boost } what = What::None;
    int price = 0;
    const SoldierTypeDef* type = nullptr;
    auto consider = [&](What w, int p, const SoldierTypeDef* t = nullptr) {
      if (coins - p < reserve) return;
      if (what == What::None || p < price) {
        what = w;
        price = p;
        type = t;
      }
    };
    if (Keys::UpgradeStrongWall.Get() < prices.wallSteps) consider(What::Wall, prices.wallStep);
    for (const SoldierTypeDef& t : soldiers.types) {
      const int step = Keys::UpgradeHealthCurrent.Get(t.ID);
      if (step < static_cast<int>(t.UpgradeSteps.size()) && TypeInPlay(soldiers, t.ID, nextLevel))
        consider(What::Soldier, t.UpgradeSteps[static_cast<size_t>(step)].price, &t);
    }
    const int stock = std::min({Keys::ItemLightning.Get(), Keys::ItemPoison.Get(), Keys::ItemFreeze.Get()});
    if (stock < 2) consider(What::Boost, prices.boostItem);
    if (what == What::None) break;

    Keys::HoltCoins.Set(coins - price);
    if (!bought.empty()) bought += ' ';
    switch (what) {
      case What::Wall:
        Keys::UpgradeStrongWall.Set(Keys::UpgradeStrongWall.Get() + 1);
        Keys::StrongWallExtra.Set(Keys::StrongWallExtra.Get() + static_cast<float>(prices.wallPercent) / 100);
        bought += "wall";
        break;
      case What::Soldier: {
        const int step = Keys::UpgradeHealthCurrent.Get(type->ID);
        Keys::UpgradeRangeDamage.Set(type->ID, Keys::UpgradeRangeDamage.Get(type->ID) +
                                                   type->UpgradeSteps[static_cast<size_t>(step)].rangeDamageStep);
        Keys::UpgradeHealthCurrent.Set(type->ID, step + 1);
        bought += type->ID;
        break;
      }
      case What::Boost: {
        // The kind with the fewest left.
        const Keys::IntKey* kinds[] = {&Keys::ItemFreeze, &Keys::ItemLightning, &Keys::ItemPoison};
        const Keys::IntKey* low = kinds[0];
        for (const Keys::IntKey* k : kinds)
          if (k->Get() < low->Get()) low = k;
        low->Set(low->Get() + 1);
        bought += "boost";
        break;
      }
      case What::None: break;
    }
  }
  return bought;
}

}  // namespace game
