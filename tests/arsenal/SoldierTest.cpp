// Soldier slots (locks, hiring and upgrading for coins), the soldiers' shots
// and the stored upgrades of each soldier type.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "arsenal/AddAndUpgradePlayer.h"
#include "arsenal/ArsenalFixture.h"
#include "arsenal/SoldierController.h"
#include "arsenal/UpgradedCharacterParameter.h"
#include "battle/GameMode.h"
#include "enemies/SimpleProjectile.h"
#include "panels/NotEnoughCoins.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/render/TextMesh.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace {

using arsenal_test::kEnemyMask;
using game::AddAndUpgradePlayer;
using game::GlobalValue;
using game::Keys::HoltCoins;
using game::SoldierController;
using platform::GameObject;
using platform::Vector2;

// Tests the slots where soldiers are hired and upgraded, the soldiers' shooting and the stored
// upgrades of a soldier type. Slot builds a complete slot and Soldier a lone shooter; both use the
// pooled bullet registered in SetUp. Tests put an amount into HoltCoins, call TouchEvent directly
// and compare what is left, so coins, game state and time scale are the shared state to watch. A
// frame is run after a slot is built and before it is touched, and changes to its lists come
// before that frame.
class SoldierTest : public arsenal_test::ArsenalTest {
 protected:
  void SetUp() override {
    ArsenalTest::SetUp();
    bullet = platform::Templates::Register("Arsenal/Bullet", [](GameObject& go) {
      go.AddComponent<game::SimpleProjectile>()->LayerCollision = kEnemyMask;
    });
    game::SpawnSystemHelper::PreloadObject(bullet, 8);
    fx = platform::Templates::Register("Arsenal/UpgradeFX", [](GameObject&) {});
    game::SpawnSystemHelper::PreloadObject(fx, 2);
    sounds->soundAddArcher = Clip("AddArcher");
    sounds->soundUpgradeArcher = Clip("UpgradeArcher");
    sounds->soundNotEnoughCoin = Clip("NotEnough");
    popup = platform::CreateBuilt("Popup", [](GameObject& root) {
              root.AddComponent<game::NotEnoughCoins>()->Panel = GameObject::Create("Panel", root.transform());
            })->GetComponent<game::NotEnoughCoins>();
  }

  void WithGameMode() { GameObject::Create("GameMode")->AddComponent<game::GameMode>()->showInfor = false; }

  // A slot at (0, -4) with `soldiers` soldiers priced 100, 200, ...
  AddAndUpgradePlayer* Slot(int soldiers, int unlockAt = 1) {
    GameObject* root = platform::CreateBuilt("Slot", [&](GameObject& go) {
      go.transform()->SetPosition({0, -4, 0});
      auto* s = go.AddComponent<AddAndUpgradePlayer>();
      s->unlockAtLevel = unlockAt;
      s->addIcon = GameObject::Create("Add", go.transform());
      s->upgradeIcon = GameObject::Create("Upgrade", go.transform());
      s->locked = GameObject::Create("Locked", go.transform());
      s->upgradeFX = fx;
      s->priceTxt = GameObject::Create("Price", go.transform())->AddComponent<platform::TextMesh>();
      s->unlockAtLevelTxt = GameObject::Create("Unlock", go.transform())->AddComponent<platform::TextMesh>();
      for (int k = 0; k < soldiers; ++k) {
        auto* soldier = GameObject::Create("Soldier" + std::to_string(k), go.transform())
                            ->AddComponent<SoldierController>();
        soldier->bullet = bullet;
        soldier->layerAsTarget = kEnemyMask;
        s->Players.emplace_back(soldier);
        // Price k belongs to soldier k: hiring soldier 0 costs 100, and replacing it with soldier
        // 1 costs 200. Both lists are filled together and so have equal length; the test of a
        // missing price shortens this one on purpose.
        s->prices.push_back(100 * (k + 1));
      }
    });
    return root->GetComponent<AddAndUpgradePlayer>();
  }

  SoldierController* Soldier(Vector2 at) {
    GameObject* go = GameObject::Create("Soldier");
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* s = go->AddComponent<SoldierController>();
    s->bullet = bullet;
    s->layerAsTarget = kEnemyMask;
    return s;
  }

  const platform::Template* bullet = nullptr;
  const platform::Template* fx = nullptr;
  game::NotEnoughCoins* popup = nullptr;
};

struct LockCase {
  bool gameMode;
  int level;
  game::Language language;
  const char* unlockText;  // null: usable
};
class SlotLockTest : public SoldierTest, public testing::WithParamInterface<LockCase> {};

TEST_P(SlotLockTest, ASlotWorksFromItsUnlockLevelOn) {
  const LockCase c = GetParam();
  game::LanguageManager::mLanguage = c.language;
  GlobalValue::levelPlaying = c.level;
  if (c.gameMode) WithGameMode();
  AddAndUpgradePlayer* slot = Slot(2, 3);
  // Kept because a locked slot removes its own component, after which `slot` must not be used. The
  // object and its children remain and are reached through the transform.
  GameObject* go = slot->gameObject();
  // Before the first frame the locked sign is off and the first soldier hidden, whatever the
  // level. The effects of the lock are checked after the frame that follows.
  EXPECT_FALSE(slot->locked->activeSelf());
  EXPECT_FALSE(slot->Players[0]->gameObject()->activeSelf());
  Frame();
  HoltCoins.Set(1000);
  if (c.unlockText) {
    EXPECT_EQ(go->GetComponent<AddAndUpgradePlayer>(), nullptr);  // it stops listening
    EXPECT_FALSE(go->transform()->Find("Add")->gameObject()->activeSelf());
    EXPECT_FALSE(go->transform()->Find("Upgrade")->gameObject()->activeSelf());
    EXPECT_EQ(go->transform()->Find("Unlock")->gameObject()->GetComponent<platform::TextMesh>()->text, c.unlockText);
  } else {
    ASSERT_EQ(go->GetComponent<AddAndUpgradePlayer>(), slot);
    EXPECT_TRUE(slot->addIcon->activeSelf());
    EXPECT_TRUE(slot->upgradeIcon->activeSelf());
    EXPECT_EQ(slot->priceTxt->text, "100");
    slot->TouchEvent();
    EXPECT_EQ(slot->currentPlayer, 0);
  }
}

// The slot opens at level 3, so levels 2 and 3 are the two sides of the limit. The last row is
// below it but has no GameMode object, and without one the lock does not apply.
INSTANTIATE_TEST_SUITE_P(
    Levels, SlotLockTest,
    testing::Values(LockCase{true, 1, game::Language::English, "Unlock at \n Level 3"},
                    LockCase{true, 2, game::Language::Chinese, "解锁于 \n 关卡 3"},
                    LockCase{true, 3, game::Language::English, nullptr},
                    LockCase{true, 4, game::Language::English, nullptr},
                    LockCase{false, 1, game::Language::English, nullptr}));  // outside the scene chain

TEST_F(SoldierTest, HiringTakesExactlyThePriceAndEachTouchUpgradesUntilTheListEnds) {
  AddAndUpgradePlayer* slot = Slot(2);
  Frame();
  HoltCoins.Set(100);
  slot->TouchEvent();
  EXPECT_EQ(HoltCoins.Get(), 0);
  EXPECT_EQ(slot->i, 0);
  EXPECT_EQ(slot->currentPlayer, 0);
  EXPECT_TRUE(slot->Players[0]->gameObject()->activeSelf());
  EXPECT_FALSE(slot->addIcon->activeSelf());
  EXPECT_EQ(Plays("Sounds/AddArcher"), 1u);
  EXPECT_EQ(Vector2(pool->instantiatedObjects.at(fx)[0]->transform()->position()), Vector2(0, -4));
  // The price text is given a moment to change after the touch. The icons lag in the same way:
  // further down, the upgrade icon still shows right after the last purchase and is gone 0.21 s
  // later.
  Run(0.25f);
  EXPECT_EQ(slot->priceTxt->text, "200");

  // One coin short of the 200 needed. A refusal brings the label, the popup and its sound, and
  // leaves both the coins and the current soldier as they were.
  HoltCoins.Set(199);
  slot->TouchEvent();
  EXPECT_EQ(Labels(), std::vector<std::string>{"Not Enough Coins!"});
  EXPECT_EQ(Label(0)->currentPos, Vector2(0, 0));
  EXPECT_EQ(Label(0)->floatingText->color, platform::Color::Yellow());
  EXPECT_TRUE(popup->Panel->activeSelf());
  EXPECT_EQ(Plays("Sounds/NotEnough"), 1u);
  EXPECT_EQ(HoltCoins.Get(), 199);
  EXPECT_EQ(slot->currentPlayer, 0);

  HoltCoins.Set(250);
  slot->TouchEvent();
  EXPECT_EQ(slot->currentPlayer, 1);
  EXPECT_EQ(HoltCoins.Get(), 50);
  EXPECT_FALSE(slot->Players[0]->gameObject()->activeSelf());  // replaced by the stronger one
  EXPECT_TRUE(slot->Players[1]->gameObject()->activeSelf());
  EXPECT_EQ(Plays("Sounds/UpgradeArcher"), 1u);
  EXPECT_TRUE(slot->upgradeIcon->activeSelf());
  Run(0.21f);
  EXPECT_FALSE(slot->upgradeIcon->activeSelf());  // nothing more to buy
  EXPECT_EQ(slot->priceTxt->text, "200");         // the last price stays

  HoltCoins.Set(5000);
  // The recorded sounds are cleared so that an empty list proves the next two touches silent. The
  // one label still counted comes from the refusal above.
  recorder().Clear();
  slot->TouchEvent();
  slot->TouchEvent();
  EXPECT_EQ(HoltCoins.Get(), 5000);
  EXPECT_EQ(Labels().size(), 1u);
  EXPECT_TRUE(recorder().events().empty());
}

TEST_F(SoldierTest, ASlotIgnoresTouchesOutsidePlayingAndWithNoIconShowing) {
  AddAndUpgradePlayer* slot = Slot(1);
  Frame();
  HoltCoins.Set(500);
  gm->State(game::GameState::Menu);
  slot->TouchEvent();
  // -1 means that nobody is hired yet. 500 coins would pay for the soldier at 100, so this check
  // isolates the game state, and the next one, back in Playing, isolates the hidden icons.
  EXPECT_EQ(slot->currentPlayer, -1);
  gm->State(game::GameState::Playing);
  slot->addIcon->SetActive(false);
  slot->upgradeIcon->SetActive(false);
  slot->TouchEvent();
  EXPECT_EQ(slot->currentPlayer, -1);
  EXPECT_EQ(HoltCoins.Get(), 500);
}

TEST_F(SoldierTest, ASlotWithNoSoldiersSaysSoAndStops) {
  AddAndUpgradePlayer* slot = Slot(0);
  Frame();
  EXPECT_TRUE(platform::Log::Contains("No player in Slot"));
  // The slot switches itself off, but the direct call to TouchEvent below reaches it all the same
  // and must still leave the coins alone.
  EXPECT_FALSE(slot->enabled());
  HoltCoins.Set(500);
  slot->TouchEvent();
  EXPECT_EQ(HoltCoins.Get(), 500);
}

TEST_F(SoldierTest, ASoldierWithoutAPriceCannotBeHired) {
  AddAndUpgradePlayer* slot = Slot(2);
  // Removed before the first frame, by whose end the slot has compared the two lists and logged
  // the mismatch. Soldier 0 keeps its price of 100; the second touch finds no price for soldier 1
  // and takes nothing, so 900 coins remain.
  slot->prices.pop_back();
  Frame();
  EXPECT_TRUE(platform::Log::Contains("2 soldiers but 1 prices"));
  HoltCoins.Set(1000);
  slot->TouchEvent();
  slot->TouchEvent();
  EXPECT_EQ(slot->currentPlayer, 0);
  EXPECT_EQ(HoltCoins.Get(), 900);
}

TEST_F(SoldierTest, TheFirstLevelPutsTimeBackToFullSpeedAfterTheFirstHireAndUpgrade) {
  WithGameMode();
  AddAndUpgradePlayer* slot = Slot(3);
  Run(6);
  platform::TimeScale::SetRunning(0.5f);
  HoltCoins.Set(100);
  Frame();
  EXPECT_EQ(platform::Time::timeScale(), 0.5f);  // affordable, but not hired yet
  slot->TouchEvent();
  Frame();
  EXPECT_EQ(platform::Time::timeScale(), 1);
  platform::TimeScale::SetRunning(0.5f);
  HoltCoins.Set(200);
  // At half speed, 21 s make 10.5 s of game time, just over the ten that the routine lets pass
  // before the upgrade.
  Run(21);  // its ten seconds of game time
  slot->TouchEvent();
  Frame();
  EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(SoldierTest, TheFirstLevelsSpeedResetNeverEndsAPause) {
  WithGameMode();
  AddAndUpgradePlayer* slot = Slot(3);
  Run(6);
  HoltCoins.Set(100);
  Frame();  // affordable: the routine waits for the hire
  // A hold stops time apart from the running speed. The direct touch still hires, and the routine
  // may then put the running speed back, but the hold has to win, so the time scale stays 0.
  platform::TimeScale::Hold("PauseScreen");  // paused
  slot->TouchEvent();
  Run(0.5f);
  EXPECT_EQ(slot->currentPlayer, 0);
  EXPECT_EQ(platform::Time::timeScale(), 0) << "still paused";
}

TEST_F(SoldierTest, BoughtUpgradesAddToEveryShot) {
  GameObject* type = GameObject::Create("ArcherType");
  auto* archer = type->AddComponent<game::UpgradedCharacterParameter>();
  archer->ID = "archer";
  // The ID has to be set first, because the bonus is stored under a key that begins with it.
  archer->UpgradeRangeDamage(15);
  SoldierController* soldier = Soldier({0, 0});
  soldier->upgradedCharacterID = archer;
  soldier->shootingRate = 0;  // a shot every frame
  Enemy({0, 3});
  std::set<float> damages;
  for (int f = 0; f < 400; ++f) {
    Frame();
    for (auto& copy : pool->instantiatedObjects.at(bullet))
      if (copy->activeSelf()) damages.insert(copy->GetComponent<game::SimpleProjectile>()->NewDamage());
  }
  EXPECT_EQ(soldier->extraDamage, 15);
  ASSERT_GT(damages.size(), 20u);
  // The bounds are 35 less and plus a tenth: 20 of the soldier's own and the 15 bought, spread
  // together. Were just the 20 spread, the damage would stay between 33 and 37, and the two checks
  // below, under 32.5 and over 37.5, would fail.
  EXPECT_GE(*damages.begin(), 31.5f);
  EXPECT_LE(*damages.rbegin(), 38.5f);
  EXPECT_LT(*damages.begin(), 32.5f);
  EXPECT_GT(*damages.rbegin(), 37.5f);
  bool fraction = false;
  for (float d : damages) fraction = fraction || d != std::floor(d);
  EXPECT_TRUE(fraction);  // not rounded
}

TEST_F(SoldierTest, TheBulletLeavesATenthOfASecondLaterTowardsWhereTheTargetIsThen) {
  SoldierController* soldier = Soldier({0, 0});
  GameObject* muzzle = GameObject::Create("Muzzle", soldier->transform());
  muzzle->transform()->SetLocalPosition({0, 0.5f, 0});
  soldier->firePoint = muzzle->transform();
  // Level with the muzzle at (0, 0.5), so a bullet aimed now would fly along (1, 0). The enemy is
  // then moved straight above the muzzle, which makes (0, 1) the direction to expect.
  arsenal_test::Dummy* enemy = Enemy({3, 0.5f});
  Frame(0.05f);
  EXPECT_EQ(soldier->lastShootTime, platform::Time::time());
  EXPECT_EQ(soldier->target.get(), enemy->gameObject());
  enemy->transform()->SetPosition({0, 3.5f, 0});
  // 0.04 s after the shot began, no bullet may be out yet. The next frame of 0.07 s brings the
  // delay to 0.11 s, just past the tenth.
  Frame(0.04f);
  for (auto& copy : pool->instantiatedObjects.at(bullet)) EXPECT_FALSE(copy->activeSelf());
  Frame(0.07f);
  auto* shot = pool->instantiatedObjects.at(bullet)[0]->GetComponent<game::SimpleProjectile>();
  ASSERT_TRUE(shot->gameObject()->activeSelf());
  EXPECT_EQ(shot->Owner(), soldier->gameObject());
  EXPECT_NEAR(shot->Direction().x, 0, 1e-5);
  EXPECT_NEAR(shot->Direction().y, 1, 1e-5);
  EXPECT_NEAR(shot->transform()->right().y, 1, 1e-5);
  EXPECT_EQ(shot->Speed, 35);
  EXPECT_NEAR(shot->transform()->position().x, 0, 1e-5);
}

TEST_F(SoldierTest, OutsidePlayingASoldierHoldsFire) {
  SoldierController* soldier = Soldier({0, 0});
  Enemy({0, 3});
  gm->State(game::GameState::Menu);
  Run(2);
  EXPECT_EQ(soldier->lastShootTime, -999);
}

// A target position and the value expected in the animator's angle parameter. The steps are not
// plain rounding: 0 degrees gives 30 and 180 gives 0, yet (-3, 0.5), at about 170.5 degrees, gives
// 160.
struct AngleCase {
  Vector2 target;
  int angle;
};
class SoldierAngleTest : public SoldierTest, public testing::WithParamInterface<AngleCase> {};

TEST_P(SoldierAngleTest, TheShotAnimationTakesTheAimingAngleInSteps) {
  std::string error;
  auto controller = platform::AnimatorController::Parse(
      R"({"parameters": [{"name": "angle", "type": "int"}, {"name": "shoot", "type": "trigger"}],
          "states": [{"name": "Idle"}]})",
      "soldier", &error);
  ASSERT_TRUE(controller) << error;
  SoldierController* soldier = Soldier({0, 0});
  // The animator is added after the soldier but before the first frame. The test does not assign
  // `anim`, so the soldier has to find the animator on its own object.
  soldier->gameObject()->AddComponent<platform::Animator>()->SetController(controller);
  Enemy(GetParam().target, 0.2f);
  Frame();
  EXPECT_EQ(soldier->anim->GetInteger("angle"), GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Directions, SoldierAngleTest,
                         testing::Values(AngleCase{{0, 3}, 90},    // straight above
                                         AngleCase{{3, 0}, 30},    // to the right
                                         AngleCase{{-3, 0}, 0},    // to the left
                                         AngleCase{{2, 2}, 60},    // 45 degrees
                                         AngleCase{{-2, 2}, 120},  // 135 degrees
                                         AngleCase{{-3, 0.5f}, 160}));

TEST_F(SoldierTest, StoredUpgradeStepsAreCountedPerTypeIdentifier) {
  auto* first = GameObject::Create("Archer")->AddComponent<game::UpgradedCharacterParameter>();
  first->ID = "archer";
  first->UpgradeSteps = {{100, 5}, {200, 10}};
  auto* shop = GameObject::Create("ShopEntry")->AddComponent<game::UpgradedCharacterParameter>();
  shop->ID = "archer";
  shop->UpgradeSteps = first->UpgradeSteps;
  EXPECT_EQ(first->CurrentUpgrade(), 0);
  first->UpgradeCharacter();
  EXPECT_EQ(shop->CurrentUpgrade(), 1);  // one identifier, one upgrade level
  shop->UpgradeCharacter();
  // -1 says that no step is left, although the stored count is 2. The damage is the sum of the
  // steps bought, 5 + 10 = 15.
  EXPECT_EQ(first->CurrentUpgrade(), -1);
  EXPECT_EQ(first->UpgradeRangeDamage(), 15);
  first->UpgradeCharacter();  // all bought: nothing changes
  EXPECT_EQ(first->UpgradeRangeDamage(), 15);
  EXPECT_EQ(game::Keys::UpgradeHealthCurrent.Get("archer"), 2);
  EXPECT_EQ(platform::Prefs::GetInt("archerUpgradeRangeDamage", 0), 15);

  // A count below zero is read as 0, so the first step can be bought again. The stored damage is
  // not reset with it, which gives 15 + 5 = 20.
  game::Keys::UpgradeHealthCurrent.Set("archer", -3);  // a damaged store
  EXPECT_EQ(first->CurrentUpgrade(), 0);
  first->UpgradeCharacter();
  EXPECT_EQ(first->UpgradeRangeDamage(), 20);
}

}  // namespace
