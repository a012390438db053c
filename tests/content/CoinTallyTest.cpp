// The victory screen's tally: coins picked up count, coins spent on hires do
// not count against them, and it hears every change as it happens.
#include <gtest/gtest.h>

#include "battle/GameTest.h"
#include "content/CoinTally.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace {

using game::Currency;
using game::Wallet;

class CoinTallyTest : public game_test::GameTest {};

// What was picked up and what is held differ by what hiring spent.
TEST_F(CoinTallyTest, CountsPickupsNotHiresBesideTheBalance) {
  Wallet::Earn(Currency::Coins, 50);  // brought along: not picked up here
  auto* tally = platform::GameObject::Create("Screens")->AddComponent<game::CoinTally>();
  tally->label = platform::GameObject::Create("Coins")->AddComponent<platform::Text>();
  tally->total = platform::GameObject::Create("Total")->AddComponent<platform::Text>();
  Frame();
  EXPECT_EQ(tally->label->text, "+0");
  EXPECT_EQ(tally->total->text, "50");
  Wallet::Earn(Currency::Coins, 12);
  Wallet::Spend(Currency::Coins, 40);  // a hire in the same frame
  Wallet::Earn(Currency::Coins, 7);
  Wallet::Earn(Currency::Brawns, 3);
  EXPECT_EQ(tally->collected, 19);
  EXPECT_EQ(tally->label->text, "+19");
  EXPECT_EQ(tally->total->text, "29");
}

}  // namespace
