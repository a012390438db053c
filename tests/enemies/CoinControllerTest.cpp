// Dropped coins collect themselves: the balance grows one second after the coin
// appears, the gain shows as a plain number, and the coin goes a second later.
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "battle/BattleFixture.h"
#include "enemies/GiveCoinWhenDie.h"
#include "progression/Keys.h"

namespace {

// Puts a coin through its whole life as a death would start it: GiveCoin on an enemy object makes
// a coin from the registered template, simulated time runs, and the balance, the labels and the
// recorded sounds are read back. The coin template has to be registered before the first drop,
// because GiveCoin without one yields nothing. Where the balance matters, HoltCoins is set to a
// known value first. The checks are timed just before and just after a coin's deadlines, which
// count from the moment of its drop.
class CoinControllerTest : public battle_test::BattleTest {};

TEST_F(CoinControllerTest, TheBalanceGrowsASecondAfterTheCoinAppears) {
  auto* sound = platform::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
  sound->coinCollect = Clip("Coin", 0.2);
  platform::Templates::Register(game::GiveCoinWhenDie::kCoinTemplate,
                                [](platform::GameObject& go) { go.AddComponent<game::CoinController>(); });
  game::Keys::HoltCoins.Set(100);
  platform::GameObject* enemy = platform::GameObject::Create("Enemy");
  enemy->transform()->SetPosition({2, 5, 0});
  auto* drop = enemy->AddComponent<game::GiveCoinWhenDie>();
  // A chance of 1 makes the drop certain, so the coin can be looked up right after GiveCoin.
  drop->chanceSpawnCoin = 1;
  drop->coinGiveMin = drop->coinGiveMax = 7;  // an empty range gives its lower end
  drop->GiveCoin();
  auto* coin = platform::FindObjectOfType<game::CoinController>();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->add, 7);
  // 0.98 s and the 0.04 s below fall on either side of the one-second mark: still 100 coins at
  // 0.98 s, 107 at 1.02 s.
  Run(0.98f);
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 100);
  EXPECT_TRUE(Labels().empty());
  Run(0.04f);
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 107);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"7"}));
  EXPECT_EQ(Label(0)->floatingText->color, platform::Color::Yellow());
  // The enemy stood at (2, 5), so the label belongs one unit above the coin.
  EXPECT_EQ(Label(0)->currentPos, (platform::Vector2{2, 6}));
  EXPECT_EQ(recorder().Count(platform::AudioEventKind::PlayOneShot, "Sounds/Coin"), 1u);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  // Now 2.02 s after the drop. The balance is read again to show that the coin pays once and not a
  // second time as it goes.
  Run(1.0f);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 107);
}

// The player leaves the battle (its objects go) within a coin's second: the
// coin is still paid, once; a coin already paid pays nothing more as it goes.
TEST_F(CoinControllerTest, ACoinCutShortByLeavingTheBattleIsStillPaidOnce) {
  platform::Templates::Register(game::GiveCoinWhenDie::kCoinTemplate,
                                [](platform::GameObject& go) { go.AddComponent<game::CoinController>(); });
  game::Keys::HoltCoins.Set(100);
  auto* drop = platform::GameObject::Create("Enemy")->AddComponent<game::GiveCoinWhenDie>();
  drop->chanceSpawnCoin = 1;
  drop->coinGiveMin = drop->coinGiveMax = 7;
  drop->GiveCoin();
  Run(1.5f);  // the first coin is paid
  drop->GiveCoin();
  Run(0.5f);  // the second is half way
  ASSERT_EQ(game::Keys::HoltCoins.Get(), 107);
  for (auto* coin : platform::FindObjectsOfType<game::CoinController>()) platform::Destroy(coin->gameObject());
  Frame();
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 114);
  Run(2);
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 114);
}

TEST_F(CoinControllerTest, AboutAThirdOfDeathsDropACoinWorthFiveToNine) {
  platform::Templates::Register(game::GiveCoinWhenDie::kCoinTemplate,
                                [](platform::GameObject& go) { go.AddComponent<game::CoinController>(); });
  auto* drop = platform::GameObject::Create("Enemy")->AddComponent<game::GiveCoinWhenDie>();
  // No time runs between the drops, so no coin is collected and the active coins found below are
  // the full number dropped.
  for (int i = 0; i < 2000; ++i) drop->GiveCoin();
  auto coins = platform::FindObjectsOfType<game::CoinController>();
  // With 2000 draws at 0.35 the share scatters by about 0.011, so 0.04 leaves almost four standard
  // deviations.
  EXPECT_NEAR(static_cast<double>(coins.size()) / 2000, 0.35, 0.04);
  for (auto* c : coins) {
    EXPECT_GE(c->add, 5);
    EXPECT_LE(c->add, 9);
  }
  // Without a coin template nothing appears.
  platform::Templates::Clear();
  drop->chanceSpawnCoin = 1;
  drop->GiveCoin();
  EXPECT_EQ(platform::FindObjectsOfType<game::CoinController>().size(), coins.size());
}

// Coins in flight are never taken over: each drop is its own coin. A spent coin
// serves a later drop from the pool, where it starts again as a new one would.
TEST_F(CoinControllerTest, ASpentCoinServesALaterDropAndACoinInFlightIsNeverTaken) {
  platform::Templates::Register(game::GiveCoinWhenDie::kCoinTemplate,
                                [](platform::GameObject& go) { go.AddComponent<game::CoinController>(); });
  game::Keys::HoltCoins.Set(0);
  platform::GameObject* enemy = platform::GameObject::Create("Enemy");
  auto* drop = enemy->AddComponent<game::GiveCoinWhenDie>();
  drop->chanceSpawnCoin = 1;
  drop->coinGiveMin = drop->coinGiveMax = 5;
  drop->GiveCoin();
  // The first coin is half way to paying when the second drop asks for one.
  Run(0.5f);
  drop->GiveCoin();
  auto inFlight = platform::FindObjectsOfType<game::CoinController>();
  ASSERT_EQ(inFlight.size(), 2u);
  EXPECT_NE(inFlight[0], inFlight[1]);
  // The later coin dropped at 0.5 s and goes at 2.5 s; this run ends at 2.6 s.
  Run(2.1f);  // both spent
  EXPECT_TRUE(platform::FindObjectsOfType<game::CoinController>().empty());
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 10);

  // Without this the two labels reading 5 would still be in the list compared at the end.
  ClearLabels();
  enemy->transform()->SetPosition({-1, 3, 0});
  drop->coinGiveMin = drop->coinGiveMax = 8;
  drop->GiveCoin();
  auto again = platform::FindObjectsOfType<game::CoinController>();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0] == inFlight[0] || again[0] == inFlight[1]) << "a spare is handed out instead of a new coin";
  EXPECT_EQ(again[0]->add, 8);
  EXPECT_EQ(again[0]->transform()->position(), (platform::Vector3{-1, 3, 0}));
  Run(0.98f);
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 10) << "its second starts again";
  Run(0.04f);
  EXPECT_EQ(game::Keys::HoltCoins.Get(), 18);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"8"}));
}

}  // namespace
