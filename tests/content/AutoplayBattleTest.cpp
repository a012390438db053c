// Whole battles played by the stand-in player: one per map page is won within
// its time, a seed replays the same battle, and a battle needs nothing that is
// missing (no error in the log).
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/ArsenalTemplates.h"
#include "content/StressBattle.h"
#include "platform/core/Scene.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace {

using content_test::ContentTest;

class AutoplayBattleTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    registered_ = false;
  }
  game::BattleReport Play(int level, double maxSeconds = 400) {
    RegisterOnce();
    game::BattleRunOptions run;
    run.level = level;
    run.maxSeconds = maxSeconds;
    return game::BattleRun::Play(*engine, run);
  }
  // What a player who has come this far bought in the shop, bought there at
  // the shop's prices; the battle then starts with no coins, as the others do.
  void Bought(int wallSteps, int archerSteps, int musketeerSteps) {
    RegisterOnce();
    game::Wallet::Earn(game::Currency::Coins, 100000);
    for (int i = 0; i < wallSteps; ++i) ASSERT_EQ(game::Upgrades::BuyWallStep(), game::Purchase::Bought);
    for (auto [id, steps] : {std::pair{"archer", archerSteps}, std::pair{"musketeer", musketeerSteps}}) {
      const game::SoldierTypeDef* type = game::LoadedContent().soldiers.Type(id);
      ASSERT_NE(type, nullptr) << id;
      for (int i = 0; i < steps; ++i)
        ASSERT_EQ(game::Upgrades::BuySoldierStep(id, type->UpgradeSteps), game::Purchase::Bought) << id;
    }
    game::Wallet::Spend(game::Currency::Coins, game::Wallet::Coins());
  }

 private:
  void RegisterOnce() {
    if (registered_) return;
    Register();
    registered_ = true;
  }
  bool registered_ = false;
};

void ExpectWon(const game::BattleReport& r, double withinSeconds) {
  EXPECT_EQ(r.result, "won") << r.ToJson();
  EXPECT_GE(r.stars, 1);
  EXPECT_EQ(r.enemiesSpawned, r.enemiesTotal);
  EXPECT_EQ(r.enemiesKilled, r.enemiesTotal);
  EXPECT_GT(r.fortressHealth, 0);
  EXPECT_LT(r.battleSeconds, withinSeconds);
}

TEST_F(AutoplayBattleTest, ANewPlayerWinsTheFirstLevelWithThreeStars) {
  const game::BattleReport r = Play(1);
  ExpectWon(r, 120);
  EXPECT_EQ(r.stars, 3);
  EXPECT_GT(r.coinsEarned, 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AutoplayBattleTest, TheSecondPageIsWonWithSoldiersAndThrows) {
  const game::BattleReport r = Play(11);
  ExpectWon(r, 240);
  EXPECT_GT(r.hires, 1);
  EXPECT_GT(r.grenades + r.flames, 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AutoplayBattleTest, TheThirdPageIsWonWithTheShopsUpgrades) {
  Bought(5, 3, 3);
  const game::BattleReport r = Play(21);
  ExpectWon(r, 300);
  EXPECT_EQ(r.fortressMax, 2000) << "five wall steps double the wall";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AutoplayBattleTest, ASeedReplaysTheSameBattle) {
  const std::string first = Play(4, 60).ToJson();
  TearDown();  // a fresh engine, store and content, as in a new process
  SetUp();
  const std::string second = Play(4, 60).ToJson();
  EXPECT_EQ(first, second);
}

// Dead enemies and spent grenades come back as the next ones of their kind:
// the battle plays exactly as with every one made new.
TEST_F(AutoplayBattleTest, KeptEnemiesAndGrenadesPlayAsNewOnes) {
  const game::BattleReport kept = Play(12, 90);
  const size_t reused = engine->reusedCount();
  TearDown();
  SetUp();
  Register();
  for (const game::EnemyKindDef& e : game::LoadedContent().kinds.enemies)
    ASSERT_TRUE(platform::Templates::KeepForReuse(e.path, false)) << e.path;
  for (const char* weapon : {game::Arsenal::kGrenade, game::Arsenal::kEnemyShell, game::Arsenal::kSoldierShell})
    ASSERT_TRUE(platform::Templates::KeepForReuse(weapon, false)) << weapon;
  game::BattleRunOptions run;
  run.level = 12;
  run.maxSeconds = 90;
  const game::BattleReport made = game::BattleRun::Play(*engine, run);
  EXPECT_GT(reused, 10u) << "the battle should have reused enemies";
  EXPECT_EQ(engine->reusedCount(), 0u);
  EXPECT_EQ(kept.ToJson(), made.ToJson());
}

TEST_F(AutoplayBattleTest, TheStressBattleFillsTheField) {
  Register();
  ASSERT_TRUE(game::StressBattle::Setup(*engine));
  Run(2);
  const game::StressResult r = game::StressBattle::Count();
  EXPECT_EQ(r.enemies, game::StressBattle::kEnemies);
  EXPECT_GE(r.missiles, game::StressBattle::kMissiles);
  EXPECT_EQ(r.soldiers, 3);
  EXPECT_EQ(r.fires, game::StressBattle::kFires);
  EXPECT_EQ(r.searches, 0);
}

// With a turnover enemies die and are replaced all battle long, and the scene
// keeps no dead objects: its object count stays where it was while the kills go on.
TEST_F(AutoplayBattleTest, TheStressBattlesTurnoverReplacesTheDeadAndKeepsNothingOfThem) {
  Register();
  game::StressOptions options;
  options.enemies = 40;
  options.turnover = 5;
  ASSERT_TRUE(game::StressBattle::Setup(*engine, options));
  Run(6);  // the first dead have gone and their places are filled
  const size_t objects = platform::SceneManager::GetActiveScene().objects().size();
  const long long before = game::Wallet::Coins();
  Run(10);  // 50 more deaths, about 17 coins
  EXPECT_GT(game::Wallet::Coins(), before) << "the dead drop coins";
  const size_t after = platform::SceneManager::GetActiveScene().objects().size();
  EXPECT_LT(after, objects + 100) << "was " << objects;  // 50 kept corpses alone would add far more
  const game::StressResult r = game::StressBattle::Count();
  EXPECT_GE(r.enemies, 25);
  EXPECT_LE(r.enemies, 40);
}

TEST_F(AutoplayBattleTest, TheStressBattleTakesItsSizeAndSearches) {
  Register();
  ASSERT_TRUE(game::StressBattle::Setup(*engine, {40, 4}));
  Run(1);
  const game::StressResult r = game::StressBattle::Count();
  EXPECT_EQ(r.enemies, 40);
  EXPECT_EQ(r.searches, 4);
}

}  // namespace
