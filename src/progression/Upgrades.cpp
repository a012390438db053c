/*
 * Sells wall steps, soldier steps, hires, boost arrows and skins, each purchase returning a
 * Purchase that tells the caller how it ended. The stored purchases share one order: check the
 * limit, check that the coins suffice, store the goods, then spend. Wall and boost prices come
 * from the economy held in memory here, skin prices from the Skins catalog, and soldier prices
 * from the caller.
 */
#include "progression/Upgrades.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace game {

namespace {

struct Loaded {
  Economy economy;
  bool set = false;
};

Loaded& TheEconomy() {
  static Loaded loaded;
  return loaded;
}

// Called first by the purchases that use economy prices: without data those prices are 0, and the
// goods would otherwise count as free.
bool Priced() {
  if (TheEconomy().set) return true;
  platform::Log::Error("Upgrades: no economy data was loaded (data/economy.json); nothing is sold");
  return false;
}

int SaturatingAdd(int a, int b) {
  // Added in 64 bits, where two ints cannot overflow, then clamped: 2147483647 + 5 stays
  // 2147483647.
  const int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

const Keys::IntKey& StockKey(ItemType type) {
  switch (type) {
    case ItemType::Posion: return Keys::ItemPoison;
    case ItemType::Freeze: return Keys::ItemFreeze;
    case ItemType::Lightning: break;
  }
  return Keys::ItemLightning;
}

}  // namespace

void Upgrades::SetEconomy(const Economy& economy) {
  TheEconomy().economy = economy;
  TheEconomy().set = true;
}

void Upgrades::ForgetEconomy() { TheEconomy() = Loaded{}; }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "economy", &Upgrades::ForgetEconomy);
}  // namespace

bool Upgrades::HasEconomy() { return TheEconomy().set; }
const Economy& Upgrades::Prices() { return TheEconomy().economy; }

int Upgrades::WallStepsBought() { return Keys::UpgradeStrongWall.Get(); }

Purchase Upgrades::BuyWallStep() {
  if (!Priced()) return Purchase::NoPrices;
  const Economy::Wall& wall = Prices().wall;
  const int bought = WallStepsBought();
  if (bought >= wall.maxUpgrade) return Purchase::AtLimit;
  // The count bought is also the index of the next price: after 2 steps, stepPrices[2] is charged
  // for the third.
  const int price = wall.StepPrice(std::max(0, bought));
  if (!Wallet::CanAfford(Currency::Coins, price)) return Purchase::NotEnoughCoins;
  Keys::UpgradeStrongWall.Set(std::max(0, bought) + 1);
  // The percentage becomes a fraction added to what is stored: with 10 percent a step, an extra of
  // 0.2 becomes 0.3. The key holds the total to 10 at most.
  Keys::StrongWallExtra.Set(Keys::StrongWallExtra.Get() + static_cast<float>(wall.StrongPerUpgrade) / 100);
  Wallet::Spend(Currency::Coins, price);
  return Purchase::Bought;
}

int Upgrades::NextSoldierStep(std::string_view id, std::span<const UpgradeStep> steps) {
  const int bought = std::max(0, Keys::UpgradeHealthCurrent.Get(id));
  return bought >= static_cast<int>(steps.size()) ? -1 : bought;
}

// Raises the stored damage total and the step count together; both must move, since the count
// alone decides which step comes next. BuySoldierStep uses this too, so paid and free steps have
// the same effect.
bool Upgrades::GrantSoldierStep(std::string_view id, std::span<const UpgradeStep> steps) {
  const int next = NextSoldierStep(id, steps);
  if (next < 0) return false;
  Keys::UpgradeRangeDamage.Set(
      id, SaturatingAdd(Keys::UpgradeRangeDamage.Get(id), steps[static_cast<size_t>(next)].rangeDamageStep));
  Keys::UpgradeHealthCurrent.Set(id, next + 1);
  return true;
}

Purchase Upgrades::BuySoldierStep(std::string_view id, std::span<const UpgradeStep> steps) {
  const int next = NextSoldierStep(id, steps);
  if (next < 0) return Purchase::AtLimit;
  const int price = steps[static_cast<size_t>(next)].price;
  // Settled before anything is stored, because the result of the later Spend is not looked at.
  if (!Wallet::CanAfford(Currency::Coins, price)) return Purchase::NotEnoughCoins;
  GrantSoldierStep(id, steps);
  Wallet::Spend(Currency::Coins, price);
  return Purchase::Bought;
}

Purchase Upgrades::HireSoldier(std::span<const int> prices, int& current) {
  // Anything below -1 counts as no soldier yet, so the first hire is index 0 at prices[0].
  const int next = std::max(-1, current) + 1;
  if (next >= static_cast<int>(prices.size())) return Purchase::AtLimit;
  // Nothing is stored for a hire, so Spend itself serves as the check, and `current` moves only
  // once it succeeds.
  if (!Wallet::Spend(Currency::Coins, prices[static_cast<size_t>(next)])) return Purchase::NotEnoughCoins;
  current = next;
  return Purchase::Bought;
}

int Upgrades::BoostStock(ItemType type) { return StockKey(type).Get(); }

Purchase Upgrades::BuyBoostItem(ItemType type) {
  if (!Priced()) return Purchase::NoPrices;
  const Economy::BoostItem& item = Prices().Boost(type);
  const int stock = BoostStock(type);
  const int after = SaturatingAdd(stock, item.rewardedUnit);
  // The sum does not move when the stock is already at the maximum, so no coins are taken for
  // arrows that could not be added. Near the maximum a smaller number is added at the full price.
  if (after == stock) return Purchase::AtLimit;
  if (!Wallet::CanAfford(Currency::Coins, item.coinPrice)) return Purchase::NotEnoughCoins;
  StockKey(type).Set(after);
  Wallet::Spend(Currency::Coins, item.coinPrice);
  return Purchase::Bought;
}

Purchase Upgrades::BuySkin(SkinFamily family, int id) {
  if (!Skins::InRange(family, id)) {
    platform::Log::Errorf("Upgrades: no item {} in that skin family (data/skins.json); nothing is sold", id);
    return Purchase::NoPrices;
  }
  // Ownership is checked before the price, so an owned item gives AtLimit even when the player is
  // short of coins.
  if (Skins::Owns(family, id)) return Purchase::AtLimit;
  const int price = Skins::Price(family, id);
  if (!Wallet::CanAfford(Currency::Coins, price)) return Purchase::NotEnoughCoins;
  // Only marks the item owned; putting it in use takes a separate call to Skins::Use.
  Skins::MarkOwned(family, id);
  Wallet::Spend(Currency::Coins, price);
  return Purchase::Bought;
}

}  // namespace game
