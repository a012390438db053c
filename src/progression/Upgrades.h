#pragma once
// Everything the player buys with coins, bought one way: the purchase checks
// its own limit, charges the coins through the Wallet and stores what was
// bought; a refusal (at the limit, or short of coins) changes nothing at all.
// The shop entries, the soldier slots and the balance campaign call these and
// only add their sounds, popups and labels.
//
// Wall steps and boost items take their prices from the economy data
// (data/economy.json, handed over at start-up); soldier steps and hires carry
// their prices with the soldiers (data/soldiers.json).
//
// What was bought is stored before the coins are taken, so a label that hears
// the coin change already finds the new step or stock.
#include <span>
#include <string_view>

#include "progression/Economy.h"
#include "progression/Skins.h"
#include "progression/UpgradeStep.h"

namespace game {

enum class Purchase : uint8_t {
  Bought,
  NotEnoughCoins,
  AtLimit,   // every step bought, every soldier hired, the stock is full, or the item owned
  NoPrices,  // the economy data was never handed over: nothing can be sold
};

class Upgrades {
 public:
  Upgrades() = delete;

  // The prices of the economy data; all 0 until SetEconomy.
  static void SetEconomy(const Economy& economy);
  static void ForgetEconomy();  // back to no data (tests)
  static bool HasEconomy();
  static const Economy& Prices();

  // ---- the fortress wall ("UpgradeStrongWall", "StrongWallExtra") ----
  static int WallStepsBought();
  // One step at its own price (each dearer than the last): +StrongPerUpgrade
  // percent of the base health from the next battle on.
  static Purchase BuyWallStep();

  // ---- a soldier type's damage steps (its ID + "upgradeHealthCurrent" and
  // ID + "UpgradeRangeDamage"); shared by every soldier and entry of that ID ----
  // Index of the next step to buy, or -1 once every step is bought. A negative
  // stored count (a damaged store) reads as nothing bought.
  static int NextSoldierStep(std::string_view id, std::span<const UpgradeStep> steps);
  static Purchase BuySoldierStep(std::string_view id, std::span<const UpgradeStep> steps);
  // The next step without payment; false once every step is bought.
  static bool GrantSoldierStep(std::string_view id, std::span<const UpgradeStep> steps);

  // ---- hiring in battle: a slot's soldiers, weakest first, prices[k] for
  // soldier k; `current` is the soldier in service (-1 before the first hire)
  // and moves to the next one when bought. Not stored: a battle starts empty ----
  static Purchase HireSoldier(std::span<const int> prices, int& current);

  // ---- boost arrows ("ItemLightning", "ItemPoison", "ItemFreeze") ----
  static int BoostStock(ItemType type);
  // rewardedUnit arrows of the kind; the stock stops at the 32-bit maximum.
  static Purchase BuyBoostItem(ItemType type);

  // ---- skins and wear bought with coins (progression/Skins.h) ----
  // The item's price from the skins data; AtLimit when the player owns it
  // already (nothing charged, the item in use stays in use), NoPrices for an
  // id the family does not have.
  static Purchase BuySkin(SkinFamily family, int id);
};

}  // namespace game
