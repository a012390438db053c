// The shop's prices file: a good file gives its numbers, every broken rule one
// message naming the file, the place and the rule, and a refused file leaves
// the record as it was; the shipped file reaches Upgrades at start-up.
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "content/EconomyData.h"
#include "progression/Upgrades.h"

namespace {

using game::Economy;
using game::ItemType;

constexpr const char* kGood = R"({
  "wall": {"coinPrice": 400, "maxUpgrade": 5, "StrongPerUpgrade": 20},
  "boostItems": {
    "lightning": {"coinPrice": 150, "rewardedUnit": 1},
    "poison": {"coinPrice": 160, "rewardedUnit": 2},
    "freeze": {"coinPrice": 170, "rewardedUnit": 3}
  }
})";

// kGood with one piece of text replaced.
std::string With(const std::string& from, const std::string& to) {
  std::string text = kGood;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(EconomyDataTest, AGoodFileGivesItsNumbers) {
  Economy e;
  std::string error;
  ASSERT_TRUE(game::EconomyData::Parse(kGood, "economy.json", e, error)) << error;
  EXPECT_EQ(e.wall.coinPrice, 400);
  EXPECT_EQ(e.wall.maxUpgrade, 5);
  EXPECT_EQ(e.wall.StrongPerUpgrade, 20);
  EXPECT_EQ(e.Boost(ItemType::Lightning).coinPrice, 150);
  EXPECT_EQ(e.Boost(ItemType::Posion).rewardedUnit, 2);
  EXPECT_EQ(e.Boost(ItemType::Freeze).coinPrice, 170);
}

struct BadCase {
  std::string text;
  const char* message;
};

TEST(EconomyDataTest, EachBrokenRuleGivesOneMessageAndChangesNothing) {
  const BadCase cases[] = {
      {With(R"("coinPrice": 400, )", ""), R"(economy.json: wall: "coinPrice" is missing)"},
      {With(R"("coinPrice": 160)", R"("coinPrice": -1)"),
       R"(economy.json: boostItems.poison.coinPrice: must be from 0 to 1000000 (it is -1))"},
      {With(R"("maxUpgrade": 5)", R"("maxUpgrade": 0)"),
       R"(economy.json: wall.maxUpgrade: must be from 1 to 100 (it is 0))"},
      {With(R"("rewardedUnit": 3)", R"("rewardedUnit": 1.5)"),
       R"(economy.json: boostItems.freeze.rewardedUnit: must be a whole number (it is 1.5))"},
      {With(R"("StrongPerUpgrade": 20)", R"("StrongPerUpgrade": "20")"),
       R"(economy.json: wall.StrongPerUpgrade: must be a whole number (it is "20"))"},
      {With(R"("lightning")", R"("lighting")"), R"(economy.json: boostItems: unknown key "lighting")"},
      {With(R"("wall")", R"("walls")"), R"(economy.json: unknown key "walls")"},
      {"[]", "economy.json: must be an object ({...}) (it is a list of 0 items)"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    Economy e;
    e.wall.coinPrice = 77;
    std::string error;
    EXPECT_FALSE(game::EconomyData::Parse(c.text, "economy.json", e, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(e.wall.coinPrice, 77);
  }
  Economy e;
  std::string error;
  EXPECT_FALSE(game::EconomyData::Parse("{", "economy.json", e, error));
  EXPECT_NE(error.find("economy.json: not valid JSON"), std::string::npos) << error;
}

class EconomyStartTest : public content_test::ContentTest {};

TEST_F(EconomyStartTest, TheShippedPricesReachUpgradesAtStartUp) {
  game::Upgrades::ForgetEconomy();
  Register();
  ASSERT_TRUE(game::Upgrades::HasEconomy());
  const Economy& loaded = game::LoadedContent().economy;
  EXPECT_EQ(game::Upgrades::Prices().wall.coinPrice, loaded.wall.coinPrice);
  EXPECT_EQ(game::Upgrades::Prices().Boost(ItemType::Freeze).coinPrice, loaded.Boost(ItemType::Freeze).coinPrice);
  EXPECT_GT(loaded.wall.coinPrice, 0);
}

}  // namespace
