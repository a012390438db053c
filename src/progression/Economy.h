#pragma once
// The prices and amounts of what the player buys with coins, as the designers
// write them in assets/data/economy.json (content/EconomyData reads and checks
// the file; Upgrades charges by it). Soldier prices stay with the soldiers in
// data/soldiers.json, coin drops with the enemy kinds in data/enemies.json.
//
// Every number is 0 until the file is read: no price has a second home here.
#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

// The boost arrows a shop entry refills.
enum class ItemType : uint8_t { Lightning = 0, Posion = 1, Freeze = 2 };
inline constexpr size_t kItemTypeCount = 3;

struct Economy {
  // The fortress wall: each step adds `StrongPerUpgrade` percent of the base health.
  struct Wall {
    int coinPrice = 0;
    int maxUpgrade = 0;
    int StrongPerUpgrade = 0;  // percent
  };
  // One kind of boost arrow: `rewardedUnit` arrows for `coinPrice` coins.
  struct BoostItem {
    int coinPrice = 0;
    int rewardedUnit = 0;
  };

  Wall wall;
  std::array<BoostItem, kItemTypeCount> boostItems{};  // by ItemType

  const BoostItem& Boost(ItemType type) const { return boostItems[static_cast<size_t>(type)]; }
};

}  // namespace game
