// Purchases: each kind bought at exactly its price, refused one coin short and
// at its limit, and a refusal leaves the coins and the goods as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "../battle/GameTest.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace {

using game::Currency;
using game::ItemType;
using game::Purchase;
using game::Upgrades;
using game::UpgradeStep;
using game::Wallet;
namespace Keys = game::Keys;

// Price and damage of each step: the first costs 150 and adds 3, the second costs 300 and adds 4.
const std::vector<UpgradeStep> kArcherSteps = {{150, 3}, {300, 4}};
// Indexed by the soldier being bought: an empty slot (-1) pays 40 for soldier 0, and soldier 0
// pays 100 to become soldier 1.
const std::vector<int> kSlotPrices = {40, 100};

game::Economy TestEconomy() {
  game::Economy e;
  // Indexed by the steps already bought: with 3 bought, the fourth step costs stepPrices[3], 1000.
  e.wall.stepPrices = {200, 400, 600, 1000, 2800};  // 5000 in all
  e.wall.maxUpgrade = 5;
  // In percent of the wall: one step stores 0.2 as the extra, five store 1.0.
  e.wall.StrongPerUpgrade = 20;
  // Price, then arrows per purchase. Indexing by the enum keeps each row with its type whatever
  // the order of the enumerators.
  e.boostItems[static_cast<size_t>(ItemType::Lightning)] = {150, 1};
  e.boostItems[static_cast<size_t>(ItemType::Posion)] = {200, 2};
  e.boostItems[static_cast<size_t>(ItemType::Freeze)] = {250, 3};
  return e;
}

class UpgradesTest : public game_test::GameTest {
 protected:
  // The economy is static state in Upgrades, not part of the fixture, so it is set for each test
  // and forgotten in TearDown, before the base class cleans up.
  void SetUp() override {
    GameTest::SetUp();
    Upgrades::SetEconomy(TestEconomy());
  }
  void TearDown() override {
    Upgrades::ForgetEconomy();
    GameTest::TearDown();
  }
};

// One purchase with the state before and after it. The steps are stored as functions because they
// must run inside the loop, once the store has been wiped, and not while the table is built.
struct Case {
  const char* what;
  int coins;
  std::function<void()> before;  // the goods already owned
  std::function<Purchase()> buy;
  std::function<int()> goods;    // what the purchase adds to
  Purchase answer;
  int coinsAfter;
  int goodsAfter;
};

TEST_F(UpgradesTest, EachKindIsBoughtAtItsPriceAndRefusedShortOrAtItsLimit) {
  // Lives outside the store, so wiping the store does not reset it. Each hire row therefore sets
  // it in its `before`, and HireSoldier moves it on when the hire succeeds.
  int slot = -1;  // the soldier in service of a battle slot
  auto wall = [] { return Upgrades::WallStepsBought(); };
  auto archer = [] { return Keys::UpgradeHealthCurrent.Get("archer"); };
  auto buyArcher = [] { return Upgrades::BuySoldierStep("archer", kArcherSteps); };
  auto hire = [&slot] { return Upgrades::HireSoldier(kSlotPrices, slot); };
  auto hired = [&slot] { return slot; };
  // The outer call fixes the item type and returns the function the table needs. The type is
  // captured by value because the parameter is gone by the time the inner function runs.
  auto stock = [](ItemType t) { return [t] { return Upgrades::BoostStock(t); }; };
  auto buyBoost = [](ItemType t) { return [t] { return Upgrades::BuyBoostItem(t); }; };
  auto nothing = [] {};
  // Boost rows start from the absent stock of 3, so one lightning purchase ends at 4 and one
  // poison purchase at 5. In the full-stock row three more arrows would overflow the 32-bit count,
  // so the purchase is refused and the coins stay.
  const Case cases[] = {
      {"a wall step at its price", 200, nothing, Upgrades::BuyWallStep, wall, Purchase::Bought, 0, 1},
      {"a wall step one coin short", 199, nothing, Upgrades::BuyWallStep, wall, Purchase::NotEnoughCoins, 199, 0},
      {"the fourth wall step at its own price", 1000, [] { Keys::UpgradeStrongWall.Set(3); }, Upgrades::BuyWallStep,
       wall, Purchase::Bought, 0, 4},
      {"the fourth wall step one coin short", 999, [] { Keys::UpgradeStrongWall.Set(3); }, Upgrades::BuyWallStep,
       wall, Purchase::NotEnoughCoins, 999, 3},
      {"a damaged negative step count buys the first step", 200, [] { Keys::UpgradeStrongWall.Set(-4); },
       Upgrades::BuyWallStep, wall, Purchase::Bought, 0, 1},
      {"a wall step past the last", 5000, [] { Keys::UpgradeStrongWall.Set(5); }, Upgrades::BuyWallStep, wall,
       Purchase::AtLimit, 5000, 5},
      {"the first soldier step", 150, nothing, buyArcher, archer, Purchase::Bought, 0, 1},
      {"the second soldier step", 300, [] { Keys::UpgradeHealthCurrent.Set("archer", 1); }, buyArcher, archer,
       Purchase::Bought, 0, 2},
      {"a soldier step one coin short", 299, [] { Keys::UpgradeHealthCurrent.Set("archer", 1); }, buyArcher, archer,
       Purchase::NotEnoughCoins, 299, 1},
      {"a soldier step past the last", 5000, [] { Keys::UpgradeHealthCurrent.Set("archer", 2); }, buyArcher, archer,
       Purchase::AtLimit, 5000, 2},
      {"the first hire", 40, [&slot] { slot = -1; }, hire, hired, Purchase::Bought, 0, 0},
      {"an upgrade one coin short", 99, [&slot] { slot = 0; }, hire, hired, Purchase::NotEnoughCoins, 99, 0},
      {"an upgrade at its price", 100, [&slot] { slot = 0; }, hire, hired, Purchase::Bought, 0, 1},
      {"a hire past the last soldier", 5000, [&slot] { slot = 1; }, hire, hired, Purchase::AtLimit, 5000, 1},
      {"lightning arrows", 150, nothing, buyBoost(ItemType::Lightning), stock(ItemType::Lightning), Purchase::Bought,
       0, 4},
      {"poison arrows, two a purchase", 200, nothing, buyBoost(ItemType::Posion), stock(ItemType::Posion),
       Purchase::Bought, 0, 5},
      {"freeze arrows one coin short", 249, nothing, buyBoost(ItemType::Freeze), stock(ItemType::Freeze),
       Purchase::NotEnoughCoins, 249, 3},
      {"arrows on a full stock", 5000, [] { Keys::ItemFreeze.Set(std::numeric_limits<int32_t>::max()); },
       buyBoost(ItemType::Freeze), stock(ItemType::Freeze), Purchase::AtLimit, 5000,
       std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wipe comes first, as it would also remove what `before` and Earn store. Starting from 0
    // coins, Earn leaves exactly c.coins.
    platform::Prefs::DeleteAll();
    c.before();
    Wallet::Earn(Currency::Coins, c.coins);
    EXPECT_EQ(c.buy(), c.answer);
    EXPECT_EQ(Wallet::Coins(), c.coinsAfter);
    EXPECT_EQ(c.goods(), c.goodsAfter);
  }
}

TEST_F(UpgradesTest, WallStepsAddTheirPercentAndTheFifthDoublesTheWall) {
  Wallet::Earn(Currency::Coins, 5000);
  // -1 is no possible step count, so it would reveal a label that was never called.
  int stepsSeenByTheCoinLabel = -1;
  Wallet::Subscription label = Wallet::Subscribe(
      [&](Currency, int32_t) { stepsSeenByTheCoinLabel = Upgrades::WallStepsBought(); });
  ASSERT_EQ(Upgrades::BuyWallStep(), Purchase::Bought);
  EXPECT_FLOAT_EQ(Keys::StrongWallExtra.Get(), 0.2f);
  EXPECT_EQ(stepsSeenByTheCoinLabel, 1) << "the step is stored before the coins go";
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Upgrades::BuyWallStep(), Purchase::Bought);
  // Compared exactly, unlike the first step: five steps of 20 percent must give a full 1.0.
  EXPECT_EQ(Keys::StrongWallExtra.Get(), 1.0f);
  // The purse is empty by now, yet the answer is AtLimit and not NotEnoughCoins: the limit is
  // decided before the balance.
  EXPECT_EQ(Upgrades::BuyWallStep(), Purchase::AtLimit);
  EXPECT_EQ(Wallet::Coins(), 0);
}

TEST_F(UpgradesTest, SoldierStepsAddUpTheirDamageAndAFreeStepIsTheSameStep) {
  // Enough for the first step only. The second would cost 300, so its success below shows that a
  // grant takes no coins.
  Wallet::Earn(Currency::Coins, 150);
  ASSERT_EQ(Upgrades::BuySoldierStep("archer", kArcherSteps), Purchase::Bought);
  EXPECT_TRUE(Upgrades::GrantSoldierStep("archer", kArcherSteps));
  // 3 from the bought step and 4 from the granted one.
  EXPECT_EQ(Keys::UpgradeRangeDamage.Get("archer"), 7);
  // The answer is the index of the next step, or -1 when none is left.
  EXPECT_EQ(Upgrades::NextSoldierStep("archer", kArcherSteps), -1);
  EXPECT_FALSE(Upgrades::GrantSoldierStep("archer", kArcherSteps));
  EXPECT_EQ(Keys::UpgradeRangeDamage.Get("archer"), 7);
  // A damaged store's negative count reads as nothing bought.
  Keys::UpgradeHealthCurrent.Set("musketeer", -4);
  EXPECT_EQ(Upgrades::NextSoldierStep("musketeer", kArcherSteps), 0);
}

TEST_F(UpgradesTest, WithoutTheEconomyDataNothingIsSoldAndItSaysSo) {
  // Takes away what SetUp installed. The 5000 coins would cover either purchase, so only the
  // missing prices can explain the refusals.
  Upgrades::ForgetEconomy();
  Wallet::Earn(Currency::Coins, 5000);
  EXPECT_EQ(Upgrades::BuyWallStep(), Purchase::NoPrices);
  EXPECT_EQ(Upgrades::BuyBoostItem(ItemType::Lightning), Purchase::NoPrices);
  EXPECT_EQ(Wallet::Coins(), 5000);
  EXPECT_EQ(Upgrades::WallStepsBought(), 0);
  // The stock comes from the store, not the economy, so it still reads its absent value.
  EXPECT_EQ(Upgrades::BoostStock(ItemType::Lightning), 3);
  EXPECT_TRUE(platform::Log::Contains("no economy data"));
}

}  // namespace
