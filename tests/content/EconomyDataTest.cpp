// The shop's prices file: a good file gives its numbers, every broken rule one
// message naming the file, the place and the rule, and a refused file leaves
// the record as it was; the shipped file reaches Upgrades at start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/EconomyData.h"
#include "progression/Upgrades.h"

namespace {

using game::Economy;
using game::ItemType;
using game::PrizeKind;

// The values differ wherever two fields could be mixed up, such as 150, 160 and 170 for the boosts
// or 510, 520 and 310 for the gifts. The bad cases below find their pieces by exact text, so
// changing the spacing or a number here can break them.
constexpr const char* kGood = R"({
  "wall": {"stepPrices": [300, 600, 600, 1500], "StrongPerUpgrade": 20},
  "boostItems": {
    "lightning": {"coinPrice": 150, "rewardedUnit": 1},
    "poison": {"coinPrice": 160, "rewardedUnit": 2},
    "freeze": {"coinPrice": 170, "rewardedUnit": 3}
  },
  "prizeWheel": {
    "spinPrice": 500,
    "prizes": [{"coins": 100}, {"brawns": 1}, {"coins": 200}, {"brawns": 2},
               {"coins": 300}, {"brawns": 3}, {"coins": 400}]
  },
  "nineGrid": {
    "prizes": [{"coins": 10}, {"brawns": 1}, {"coins": 20}, {"brawns": 2}, {"coins": 30},
               {"brawns": 3}, {"coins": 40}, {"brawns": 4}, {"coins": 2000}]
  },
  "signIn": {"coins": [200, 400, 600, 700, 900, 1000, 5000]},
  "luckyBagRain": {
    "prizes": [{"coins": 100}, {"brawns": 3}],
    "fewestTaps": 3, "mostTaps": 7, "rainSeconds": 20, "closeButtonSeconds": 5,
    "secondsBetweenBags": 0.4, "fastestFallSeconds": 1, "slowestFallSeconds": 4
  },
  "gifts": {"freeCoins": 510, "freeBrawns": 3, "shopVideoCoins": 520, "videoButtonCoins": 310},
  "brawns": {"BrawnsMax": 12, "BrawnsTime": 240}
})";

// kGood with one piece of text replaced.
std::string With(const std::string& from, const std::string& to) {
  std::string text = kGood;
  // Only the first match is replaced, so a piece must be long enough to hit the right place. The
  // lucky bag's prizes are found by their opening bracket and the 3 brawns, because the wheel's
  // list also starts with 100 coins.
  const size_t at = text.find(from);
  // EXPECT, since ASSERT cannot be used in a function that returns a value. When nothing matches,
  // replace throws for the position npos, so a stale piece cannot pass unnoticed as an unbroken
  // file.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(EconomyDataTest, AGoodFileGivesItsNumbers) {
  Economy e;
  std::string error;
  ASSERT_TRUE(game::EconomyData::Parse(kGood, "economy.json", e, error)) << error;
  // maxUpgrade is not in the file; it follows from the number of step prices, four here.
  EXPECT_EQ(e.wall.maxUpgrade, 4) << "a step for every price";
  EXPECT_EQ(e.wall.StepPrice(0), 300);
  EXPECT_EQ(e.wall.StepPrice(2), 600) << "two steps may cost the same";
  EXPECT_EQ(e.wall.StepPrice(3), 1500);
  // Steps count from 0, so with four prices step 4 is the first without one and costs 0 instead of
  // reading past the list.
  EXPECT_EQ(e.wall.StepPrice(4), 0) << "past the last step";
  EXPECT_EQ(e.wall.StrongPerUpgrade, 20);
  EXPECT_EQ(e.Boost(ItemType::Lightning).coinPrice, 150);
  // The enumerator is spelled Posion while the key in the file is "poison"; this line ties the two
  // together.
  EXPECT_EQ(e.Boost(ItemType::Posion).rewardedUnit, 2);
  EXPECT_EQ(e.Boost(ItemType::Freeze).coinPrice, 170);

  EXPECT_EQ(e.prizeWheel.spinPrice, 500);
  EXPECT_EQ(e.prizeWheel.prizes[1].kind, PrizeKind::Brawns);
  EXPECT_EQ(e.prizeWheel.prizes[6].amount, 400);
  EXPECT_EQ(e.nineGrid.prizes[8].kind, PrizeKind::Coins);
  EXPECT_EQ(e.nineGrid.prizes[8].amount, 2000);
  EXPECT_EQ(e.signIn.coins[0], 200);
  EXPECT_EQ(e.signIn.coins[6], 5000);
  const Economy::LuckyBagRain& rain = e.luckyBagRain;
  // Must stop the test on failure, because the next lines index into this list.
  ASSERT_EQ(rain.prizes.size(), 2u);
  EXPECT_EQ(rain.prizes[1].kind, PrizeKind::Brawns);
  EXPECT_EQ(rain.prizes[1].amount, 3);
  EXPECT_EQ(rain.fewestTaps, 3);
  EXPECT_EQ(rain.mostTaps, 7);
  EXPECT_EQ(rain.rainSeconds, 20);
  EXPECT_EQ(rain.closeButtonSeconds, 5);
  // Compared as floats because 0.4 has no exact binary form.
  EXPECT_FLOAT_EQ(rain.secondsBetweenBags, 0.4f);
  EXPECT_FLOAT_EQ(rain.slowestFallSeconds, 4);

  EXPECT_EQ(e.gifts.freeCoins, 510);
  EXPECT_EQ(e.gifts.freeBrawns, 3);
  EXPECT_EQ(e.gifts.shopVideoCoins, 520);
  EXPECT_EQ(e.gifts.videoButtonCoins, 310);
  EXPECT_EQ(e.brawns.BrawnsMax, 12);
  EXPECT_EQ(e.brawns.BrawnsTime, 240);
}

// A whole file with one thing wrong, and the exact message it must give.
struct BadCase {
  std::string text;
  const char* message;
};

TEST(EconomyDataTest, EachBrokenRuleGivesOneMessageAndChangesNothing) {
  // Each text breaks one rule only, so there is no doubt which message is due. Some rules compare
  // two values: a step of 500 after one of 600, mostTaps 2 against fewestTaps 3, and a slowest
  // fall of 0.5 s against a fastest of 1 s.
  const BadCase cases[] = {
      {With(R"("stepPrices": [300, 600, 600, 1500], )", ""), R"(economy.json: wall: "stepPrices" is missing)"},
      {With("[300, 600, 600, 1500]", "[300, 600, 500]"),
       "economy.json: wall.stepPrices[2]: must not be below the step before it"},
      {With("[300, 600, 600, 1500]", "[]"), "economy.json: wall.stepPrices: must hold from 1 to 100 items (it holds 0)"},
      {With("[300, 600, 600, 1500]", "[300, -1]"),
       "economy.json: wall.stepPrices[1]: must be from 0 to 1000000 (it is -1)"},
      {With(R"("coinPrice": 160)", R"("coinPrice": -1)"),
       R"(economy.json: boostItems.poison.coinPrice: must be from 0 to 1000000 (it is -1))"},
      {With(R"("rewardedUnit": 3)", R"("rewardedUnit": 1.5)"),
       R"(economy.json: boostItems.freeze.rewardedUnit: must be a whole number (it is 1.5))"},
      {With(R"("StrongPerUpgrade": 20)", R"("StrongPerUpgrade": "20")"),
       R"(economy.json: wall.StrongPerUpgrade: must be a whole number (it is "20"))"},
      {With(R"("lightning")", R"("lighting")"), R"(economy.json: boostItems: unknown key "lighting")"},
      {With(R"("wall")", R"("walls")"), R"(economy.json: unknown key "walls")"},
      {"[]", "economy.json: must be an object ({...}) (it is a list of 0 items)"},
      // The daily panels' prizes and times.
      {With(R"("spinPrice": 500)", R"("spinPrice": -500)"),
       R"(economy.json: prizeWheel.spinPrice: must be from 0 to 1000000 (it is -500))"},
      {With(R"(, {"coins": 400}])", "]"), "economy.json: prizeWheel.prizes: must hold 7 items (it holds 6)"},
      {With(R"({"coins": 100}, {"brawns": 1}, {"coins": 200})", R"({"coins": 100}, {"gems": 1}, {"coins": 200})"),
       R"(economy.json: prizeWheel.prizes[1]: unknown key "gems")"},
      {With(R"({"coins": 10})", R"({"coins": 10, "brawns": 1})"),
       R"(economy.json: nineGrid.prizes[0]: must be {"coins": n} or {"brawns": n})"},
      {With(R"({"coins": 10})", "{}"), R"(economy.json: nineGrid.prizes[0]: must be {"coins": n} or {"brawns": n})"},
      {With(R"({"coins": 2000})", R"({"coins": 0})"),
       "economy.json: nineGrid.prizes[8].coins: must be from 1 to 1000000 (it is 0)"},
      {With("5000]", "5000, 6000]"), "economy.json: signIn.coins: must hold 7 items (it holds 8)"},
      {With("[200,", "[-200,"), "economy.json: signIn.coins[0]: must be from 1 to 1000000 (it is -200)"},
      {With(R"([{"coins": 100}, {"brawns": 3}])", "[]"),
       "economy.json: luckyBagRain.prizes: must hold from 1 to 100 items (it holds 0)"},
      {With(R"("mostTaps": 7)", R"("mostTaps": 2)"), "economy.json: luckyBagRain.mostTaps: must not be below fewestTaps"},
      {With(R"("rainSeconds": 20)", R"("rainSeconds": 0)"),
       "economy.json: luckyBagRain.rainSeconds: must be from 1 to 600 (it is 0)"},
      {With(R"("secondsBetweenBags": 0.4)", R"("secondsBetweenBags": 0)"),
       "economy.json: luckyBagRain.secondsBetweenBags: must be greater than 0 and at most 600 (it is 0)"},
      {With(R"("slowestFallSeconds": 4)", R"("slowestFallSeconds": 0.5)"),
       "economy.json: luckyBagRain.slowestFallSeconds: must not be below fastestFallSeconds"},
      {With(R"("closeButtonSeconds": 5,)", ""), R"(economy.json: luckyBagRain: "closeButtonSeconds" is missing)"},
      // The gifts and the brawn rules.
      {With(R"("freeBrawns": 3)", R"("freeBrawns": 0)"),
       "economy.json: gifts.freeBrawns: must be from 1 to 1000 (it is 0)"},
      {With(R"(, "videoButtonCoins": 310)", ""), R"(economy.json: gifts: "videoButtonCoins" is missing)"},
      {With(R"("BrawnsTime": 240)", R"("BrawnsTime": 0)"),
       "economy.json: brawns.BrawnsTime: must be from 1 to 86400 (it is 0)"},
  };
  for (const BadCase& c : cases) {
    // The cases share the checks below, so the trace prints the text of the one that failed.
    SCOPED_TRACE(c.text);
    Economy e;
    // A mark that none of the texts contain. In many cases the wall block is good and the error
    // comes later, as with BrawnsTime at the very end, so this also shows that nothing is handed
    // over before the whole file has passed.
    e.wall.stepPrices = {77};
    std::string error;
    EXPECT_FALSE(game::EconomyData::Parse(c.text, "economy.json", e, error));
    // Compared whole, so a second message or any added words would fail as well.
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(e.wall.stepPrices, std::vector<int>{77});
  }
  Economy e;
  std::string error;
  // Broken JSON never reaches the rules. Only the start of the message is checked here, not the
  // details that follow it.
  EXPECT_FALSE(game::EconomyData::Parse("{", "economy.json", e, error));
  EXPECT_NE(error.find("economy.json: not valid JSON"), std::string::npos) << error;
}

// A fixture of its own because this test needs the content registered, while the parser tests
// above run on plain text alone.
class EconomyStartTest : public content_test::ContentTest {};

TEST_F(EconomyStartTest, TheShippedPricesReachUpgradesAtStartUp) {
  // Upgrades keeps its prices between tests. Without forgetting them first, HasEconomy could be
  // true from an earlier load and prove nothing about this one.
  game::Upgrades::ForgetEconomy();
  Register();
  ASSERT_TRUE(game::Upgrades::HasEconomy());
  const Economy& loaded = game::LoadedContent().economy;
  // Compared with the loaded content and not with fixed numbers, so the shipped prices can change
  // without touching this test.
  EXPECT_EQ(game::Upgrades::Prices().wall.stepPrices, loaded.wall.stepPrices);
  EXPECT_EQ(game::Upgrades::Prices().Boost(ItemType::Freeze).coinPrice, loaded.Boost(ItemType::Freeze).coinPrice);
  // Two empty lists would be equal too, so the comparison above counts only if there are prices in
  // it.
  ASSERT_FALSE(loaded.wall.stepPrices.empty());
  EXPECT_GT(loaded.wall.StepPrice(0), 0);
}

}  // namespace
