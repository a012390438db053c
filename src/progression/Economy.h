#pragma once
// The prices and amounts of what the player buys with coins, the gifts for
// watched videos and the brawn rules, as the designers write them in
// assets/data/economy.json (content/EconomyData reads and checks the file;
// Upgrades charges by it and hands it out, the home's panels pay by it, the
// BrawnManager refills by it). Soldier prices stay with the soldiers in
// data/soldiers.json, coin drops with the enemy kinds in data/enemies.json.
//
// Every number is 0 until the file is read: no price has a second home here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// The boost arrows a shop entry refills.
enum class ItemType : uint8_t { Lightning = 0, Posion = 1, Freeze = 2 };
inline constexpr size_t kItemTypeCount = 3;

// What a draw or a day of the daily panels pays: coins or brawns.
enum class PrizeKind : uint8_t { Coins, Brawns };
struct Prize {
  PrizeKind kind = PrizeKind::Coins;
  int amount = 0;
};

inline constexpr size_t kWheelPrizeCount = 7;  // the wheel's sectors 1 to 7 (8 is its crest)
inline constexpr size_t kGridBoxCount = 9;
inline constexpr size_t kSignInDayCount = 7;

struct Economy {
  // The fortress wall: each step adds `StrongPerUpgrade` percent of the base
  // health. The steps grow dearer: stepPrices[k] buys step k + 1, and there
  // are as many steps as prices (`maxUpgrade`).
  struct Wall {
    std::vector<int> stepPrices;
    int maxUpgrade = 0;
    int StrongPerUpgrade = 0;  // percent
    // The price of the step after `bought` steps; 0 past the last one.
    int StepPrice(int bought) const {
      return bought >= 0 && bought < static_cast<int>(stepPrices.size()) ? stepPrices[static_cast<size_t>(bought)] : 0;
    }
  };
  // One kind of boost arrow: `rewardedUnit` arrows for `coinPrice` coins.
  struct BoostItem {
    int coinPrice = 0;
    int rewardedUnit = 0;
  };

  // The prize wheel: a spin for `spinPrice` coins; prizes[k - 1] is sector k's.
  struct PrizeWheel {
    int spinPrice = 0;
    std::array<Prize, kWheelPrizeCount> prizes{};
  };
  // The nine-grid: prizes[id] lies under box `id`.
  struct NineGrid {
    std::array<Prize, kGridBoxCount> prizes{};
  };
  // The seven-day sign-in: coins[d] on day d + 1.
  struct SignIn {
    std::array<int, kSignInDayCount> coins{};
  };
  // The lucky-bag rain: the bag that ends it is the fewestTaps-th to the
  // mostTaps-th tapped (drawn when it starts); its video pays one of `prizes`
  // at random. Its times are real seconds.
  struct LuckyBagRain {
    std::vector<Prize> prizes;
    int fewestTaps = 0;
    int mostTaps = 0;
    int rainSeconds = 0;
    int closeButtonSeconds = 0;  // before the offer's close button shows
    float secondsBetweenBags = 0;
    float fastestFallSeconds = 0;
    float slowestFallSeconds = 0;
  };

  // What a watched video gives: the home page's coin and brawn dialogs, the
  // upgrade shop's free-coins card, and the reward button (into the second balance).
  struct Gifts {
    int freeCoins = 0;
    int freeBrawns = 0;
    int shopVideoCoins = 0;
    int videoButtonCoins = 0;
  };
  // Brawns: a battle costs one; the time refill gives one every `BrawnsTime`
  // seconds up to `BrawnsMax` (gifts may go past it). With no data (0) the
  // refill gives nothing.
  struct Brawns {
    int BrawnsMax = 0;
    int BrawnsTime = 0;  // seconds
  };

  Wall wall;
  std::array<BoostItem, kItemTypeCount> boostItems{};  // by ItemType
  PrizeWheel prizeWheel;
  NineGrid nineGrid;
  SignIn signIn;
  LuckyBagRain luckyBagRain;
  Gifts gifts;
  Brawns brawns;

  const BoostItem& Boost(ItemType type) const { return boostItems[static_cast<size_t>(type)]; }
};

}  // namespace game
