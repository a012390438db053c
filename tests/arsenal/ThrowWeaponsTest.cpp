// Grenades and flame bottles: the fuel gauge and its locks, the drags onto the
// battlefield, the blast, the burning strip and the first level's hint.
#include <gtest/gtest.h>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/FlameBottle.h"
#include "arsenal/FlameBottleBtn.h"
#include "arsenal/FlameFireZone.h"
#include "arsenal/FuelBarController.h"
#include "arsenal/Grenade.h"
#include "arsenal/GrenadeBtn.h"
#include "arsenal/Tutorial.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/GlobalValue.h"

namespace {

using arsenal_test::kEnemyLayer;
using arsenal_test::kEnemyMask;
using game::FuelBarController;
using game::Grenade;
using platform::GameObject;
using platform::Vector2;

// Tests grenades and flame bottles from the button to the damage done. BuildBar makes the fuel bar
// with both throw buttons, and Drag plays a whole gesture on one of them. A throw takes fuel and
// locks its button; the thrown object flies to its target, where it blasts or leaves a burning
// strip. The buttons start locked, so a test that throws through them calls WaitForUnlock first,
// while tests of the grenade or the fire alone instantiate the template directly.
class ThrowWeaponsTest : public arsenal_test::ArsenalTest {
 protected:
  void SetUp() override {
    ArsenalTest::SetUp();
    marker = platform::Templates::Register("Arsenal/Marker", [](GameObject&) {});
    grenade = platform::Templates::Register("Arsenal/Grenade", [](GameObject& go) {
      go.AddComponent<Grenade>()->targetLayer = kEnemyMask;
    });
    fire = platform::Templates::Register("Arsenal/Fire", [](GameObject& go) {
      go.AddComponent<game::FlameFireZone>()->targetAsLayer = kEnemyMask;
    });
    // `fire` is captured by value here, so it has to be registered before this line; otherwise the
    // bottles would hold a null zone.
    bottle = platform::Templates::Register("Arsenal/FlameBottle", [f = fire](GameObject& go) {
      go.AddComponent<game::FlameBottle>()->flameZone = f;
    });
  }

  void BuildBar(bool withTutorial = false) {
    platform::CreateBuilt("FuelBar", [this, withTutorial](GameObject& root) {
      fuel = root.AddComponent<FuelBarController>();
      GameObject* g = GameObject::Create("GrenadeButton", root.transform());
      fuel->grenadeBtn = g->AddComponent<platform::Button>();
      grenadeBtn = g->AddComponent<game::GrenadeBtn>();
      grenadeBtn->grenadeLocator = marker;
      grenadeBtn->grenade = grenade;
      grenadeBtn->costTxt = GameObject::Create("Cost", g->transform())->AddComponent<platform::Text>();
      GameObject* f = GameObject::Create("FlameButton", root.transform());
      fuel->flameBottleBtn = f->AddComponent<platform::Button>();
      flameBtn = f->AddComponent<game::FlameBottleBtn>();
      flameBtn->locator = marker;
      flameBtn->flameBottle = bottle;
      fuel->fuelBarTxt = GameObject::Create("FuelText", root.transform())->AddComponent<platform::Text>();
      if (withTutorial) {
        tutorial = GameObject::Create("Tutorial", root.transform())->AddComponent<game::Tutorial>();
        tutorial->tutContainer = GameObject::Create("Hint", root.transform());
      }
    });
    // Lets the bar and its buttons run once, since tests read their texts and locks right after
    // BuildBar.
    Frame();
  }
  // Just over the ten seconds of recharge with which both buttons start.
  void WaitForUnlock() { Run(10.1f); }

  // Moves the pointer before the calls that read it, in the order of a real drag. No frame runs
  // inside, so the fuel taken, the labels and the thrown object can be checked at once.
  void Drag(game::ThrowButton* button, Vector2 from, Vector2 to) {
    PointerAt(from);
    button->BeginDrag();
    PointerAt(to);
    button->OnDrag();
    button->EndDrag();
  }
  size_t Thrown() const { return platform::FindObjectsOfType<Grenade>().size(); }

  const platform::Template* marker = nullptr;
  const platform::Template* grenade = nullptr;
  const platform::Template* fire = nullptr;
  const platform::Template* bottle = nullptr;
  FuelBarController* fuel = nullptr;
  game::GrenadeBtn* grenadeBtn = nullptr;
  game::FlameBottleBtn* flameBtn = nullptr;
  game::Tutorial* tutorial = nullptr;
};

TEST_F(ThrowWeaponsTest, BothButtonsStayLockedForTheirRechargeTimeThoughTheTankIsFull) {
  BuildBar();
  EXPECT_EQ(fuel->currentFuel, 100);
  EXPECT_EQ(grenadeBtn->costTxt->text, "25");
  EXPECT_EQ(fuel->fuelBarTxt->text, "100 ");
  Run(9.9f);
  EXPECT_FALSE(fuel->canUseGrenade());
  EXPECT_FALSE(fuel->canUseFlameBottle());
  EXPECT_FALSE(fuel->grenadeBtn->interactable());
  Run(0.2f);
  EXPECT_TRUE(fuel->canUseGrenade());
  EXPECT_TRUE(fuel->canUseFlameBottle());
  EXPECT_TRUE(fuel->flameBottleBtn->interactable());
}

TEST_F(ThrowWeaponsTest, TwoThrowsLeaveHalfATankThatIsFullAgainWhenTheLocksOpen) {
  BuildBar();
  WaitForUnlock();
  Drag(grenadeBtn, {0, -6}, {2, 1});
  Drag(flameBtn, {0, -6}, {-2, 2});
  // Two throws at 25 take 100 down to 50. The tank refills by about 5 a second, so the missing 50
  // are back in about the ten seconds that the locks last.
  EXPECT_EQ(fuel->currentFuel, 50);
  Frame();
  EXPECT_EQ(fuel->fuelBarTxt->text, "50 ");
  EXPECT_FALSE(fuel->canUseGrenade());
  EXPECT_FALSE(fuel->canUseFlameBottle());
  Run(9.8f);
  EXPECT_LT(fuel->currentFuel, 100);
  EXPECT_FALSE(fuel->canUseGrenade());
  Run(0.3f);
  EXPECT_GE(fuel->currentFuel, 100);
  EXPECT_LT(fuel->currentFuel, 100.2f);  // the last refill step may pass the top a little
  EXPECT_TRUE(fuel->canUseGrenade());
  EXPECT_TRUE(fuel->canUseFlameBottle());
}

struct ReleaseCase {
  float y;
  game::Language language;
  const char* warning;  // null: the grenade is thrown
};

class ThrowReleaseTest : public ThrowWeaponsTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(ThrowReleaseTest, OnlyAReleaseAboveTheLimitThrows) {
  const ReleaseCase c = GetParam();
  game::LanguageManager::mLanguage = c.language;
  BuildBar();
  WaitForUnlock();
  Drag(grenadeBtn, {0, -6}, {1, c.y});
  if (c.warning) {
    EXPECT_EQ(Labels(), std::vector<std::string>{c.warning});
    // Over the pointer, lifted off the wall onto the field, and large.
    EXPECT_EQ(Label(0)->currentPos, Vector2(1, grenadeBtn->limitY + game::ThrowButton::kWarningAboveLimit));
    EXPECT_EQ(Label(0)->floatingText->fontSize, game::ThrowButton::kWarningFontSize);
    EXPECT_EQ(Label(0)->floatingText->color, platform::Color::Yellow());
    EXPECT_EQ(Thrown(), 0u);
    EXPECT_EQ(fuel->currentFuel, 100);  // nothing spent, no lock
    // The locks are read after one more frame, so the bar has updated and a lock set by the
    // refused throw would show.
    Frame();
    EXPECT_TRUE(fuel->canUseGrenade());
  } else {
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(Thrown(), 1u);
    EXPECT_EQ(fuel->currentFuel, 75);
  }
  EXPECT_FALSE(grenadeBtn->currentLocator);
}

// The rows put the limit between -5.5, which is refused, and -5.25, which throws. The release at
// -7 shows that the height of the warning depends on the limit and not on the pointer, which gives
// just the x.
INSTANTIATE_TEST_SUITE_P(Limit, ThrowReleaseTest,
                         testing::Values(ReleaseCase{-5.5f, game::Language::English, "Don't throw it here!"},
                                         ReleaseCase{-5.5f, game::Language::Chinese, "不要扔在这里!"},
                                         ReleaseCase{-7.0f, game::Language::English, "Don't throw it here!"},
                                         ReleaseCase{-5.25f, game::Language::English, nullptr}));

TEST_F(ThrowWeaponsTest, ADragStartedOnALockedButtonThrowsNothingAndSaysWhy) {
  BuildBar();
  Drag(grenadeBtn, {0, -6}, {1, 2});
  Drag(flameBtn, {0, -6}, {1, 2});
  EXPECT_FALSE(grenadeBtn->currentLocator);
  EXPECT_EQ(Thrown(), 0u);
  EXPECT_TRUE(platform::FindObjectsOfType<game::FlameBottle>().empty());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Recharging: 10 s", "Recharging: 10 s"}));
  EXPECT_EQ(fuel->currentFuel, 100);
  // Ready again but the tank too low: the other reason.
  WaitForUnlock();
  // 10 is less than the 25 a grenade costs, and one frame of refilling does not close the gap.
  // With the recharge over, the fuel is the reason left to refuse the throw.
  fuel->currentFuel = 10;
  Frame();
  Drag(grenadeBtn, {0, -6}, {1, 2});
  EXPECT_EQ(Thrown(), 0u);
  ASSERT_FALSE(Labels().empty());
  EXPECT_EQ(Labels().back(), "Not enough fuel!");
}

TEST_F(ThrowWeaponsTest, TheMarkerFollowsTheDragAndGoesWithADisabledButton) {
  BuildBar();
  WaitForUnlock();
  PointerAt({1, 1});
  flameBtn->BeginDrag();
  ASSERT_TRUE(flameBtn->currentLocator);
  PointerAt({3, 2});
  flameBtn->OnDrag();
  EXPECT_EQ(Vector2(flameBtn->currentLocator->transform()->position()), Vector2(0, 2));  // on the middle line
  // A copy, since the button clears its own handle. This one turns false when the object itself is
  // destroyed, which tells a removed marker from one that was merely let go.
  platform::Handle<GameObject> left = flameBtn->currentLocator;
  flameBtn->gameObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(flameBtn->currentLocator);
  EXPECT_FALSE(left);  // removed, not left on the field
}

TEST_F(ThrowWeaponsTest, AGrenadeFliesToItsPointAndHitsEachColliderInTheBlastOnce) {
  BuildBar();
  WaitForUnlock();
  arsenal_test::Dummy* twoColliders = Enemy({2, 1});
  // A second collider on the same enemy, 0.5 higher. The blast counts colliders and not enemies,
  // so this enemy takes two hits of 100.
  twoColliders->gameObject()->AddComponent<platform::CircleCollider2D>(0.3f, Vector2(0, 0.5f));
  arsenal_test::Dummy* outside = Enemy({2, 4.6f});  // 3.6 away, its edge 3.1
  GameObject* rock = GameObject::Create("Rock");     // no receiver: skipped
  rock->layer = kEnemyLayer;
  rock->transform()->SetPosition({2.5f, 1, 0});
  rock->AddComponent<platform::CircleCollider2D>(0.5f);
  Drag(grenadeBtn, {0, -6}, {2, 1});
  ASSERT_EQ(Thrown(), 1u);
  GameObject* thrown = platform::FindObjectOfType<Grenade>()->gameObject();
  EXPECT_EQ(Vector2(thrown->transform()->position()), Vector2(0, -6));
  // From (0, -6) to (2, 1) is about 7.28 units, or 0.36 s at speed 20, so the blast falls between
  // the checks at 0.2 s and 0.5 s.
  Run(0.2f);
  EXPECT_TRUE(twoColliders->hits.empty());  // still flying: 7.3 units at 20 per second
  Run(0.3f);
  ASSERT_EQ(twoColliders->hits.size(), 2u);
  EXPECT_EQ(twoColliders->hits[0].damage, 100);
  EXPECT_TRUE(outside->hits.empty());
  Run(1);
  EXPECT_EQ(twoColliders->hits.size(), 2u);  // one blast
  EXPECT_EQ(Thrown(), 0u);
}

TEST_F(ThrowWeaponsTest, AGrenadeWithNoTargetBlowsUpWhereItWasMade) {
  arsenal_test::Dummy* near = Enemy({0, -3.5f});
  arsenal_test::Dummy* far = Enemy({0, 0});
  platform::Handle<GameObject> g = platform::Instantiate(grenade, {0, -6, 0});
  // Kept just to compare its address with the instigator. The grenade is destroyed within the
  // frame, so this pointer must not be dereferenced afterwards.
  GameObject* thrown = g.get();
  Frame();
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(near->hits[0].instigator, thrown);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_FALSE(g);  // done: gone from the field
}

TEST_F(ThrowWeaponsTest, ABurstingBulletSetsTheGrenadesTargetAndMayKeepItsDamage) {
  arsenal_test::Dummy* a = Enemy({3, 0});
  arsenal_test::Dummy* b = Enemy({-3, 0});
  // A damage of -1 keeps the grenade's own 100, while 40 in the next line replaces it. The two
  // targets are 6 apart, so neither blast reaches the other enemy.
  platform::Instantiate(grenade, {3, 0, 0})->GetComponent<Grenade>()->Init({3, 0}, -1);
  platform::Instantiate(grenade, {-3, 0, 0})->GetComponent<Grenade>()->Init({-3, 0}, 40);
  Frame();
  ASSERT_EQ(a->hits.size(), 1u);
  EXPECT_EQ(a->hits[0].damage, 100);
  ASSERT_EQ(b->hits.size(), 1u);
  EXPECT_EQ(b->hits[0].damage, 40);
}

TEST_F(ThrowWeaponsTest, AFlameBottleBurnsItsStripSixTimesForAHundred) {
  BuildBar();
  WaitForUnlock();
  // The strip lies around (0, 1) and reaches 5 to the side and 0.75 up. This enemy spans x from
  // 4.2 to 4.8 and begins at y = 1.2, so it is inside; the next two miss the strip by 0.35 and
  // 0.3.
  arsenal_test::Dummy* inside = Enemy({4.5f, 1.5f}, 0.3f);
  arsenal_test::Dummy* above = Enemy({0, 2.4f}, 0.3f);   // bottom at 2.1, the strip ends at 1.75
  arsenal_test::Dummy* beside = Enemy({5.6f, 1}, 0.3f);  // left edge at 5.3, the strip ends at 5
  // Released at x = 3, yet the zone is expected at x = 0: a bottle takes just the height from the
  // pointer.
  Drag(flameBtn, {0, -6}, {3, 1});
  Run(0.5f);
  game::FlameFireZone* zone = platform::FindObjectOfType<game::FlameFireZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_NEAR(zone->transform()->position().x, 0, 1e-4);
  EXPECT_NEAR(zone->transform()->position().y, 1, 0.1);
  Run(8);
  ASSERT_EQ(inside->hits.size(), 6u);
  for (auto& h : inside->hits) EXPECT_EQ(h.damage, 100);
  EXPECT_TRUE(above->hits.empty());
  EXPECT_TRUE(beside->hits.empty());
  EXPECT_EQ(platform::FindObjectOfType<game::FlameFireZone>(), nullptr);
}

TEST_F(ThrowWeaponsTest, AFireTicksEveryRateWhileItBurns) {
  arsenal_test::Dummy* target = Enemy({0, 0});
  GameObject* go = platform::Instantiate(fire, {0, 0, 0});
  // Lasting 2.5 s with a tick a second, the fire has room for ticks at 0, 1 and 2 s but not at 3.
  // The damage of 12.9 arrives as 12, so the fraction is cut off and not rounded.
  go->GetComponent<game::FlameFireZone>()->Init(2.5f, 12.9f);
  Frame();
  EXPECT_EQ(target->hits.size(), 1u);
  Run(0.9f);
  EXPECT_EQ(target->hits.size(), 1u);
  Run(0.2f);
  EXPECT_EQ(target->hits.size(), 2u);
  Run(3);
  ASSERT_EQ(target->hits.size(), 3u);  // 0, 1 and 2 s; over after 3 s
  EXPECT_EQ(target->hits[2].damage, 12);
  EXPECT_EQ(target->hits[2].instigator, go);
}

class TutorialTest : public ThrowWeaponsTest, public testing::WithParamInterface<int> {};

TEST_P(TutorialTest, OnlyTheFirstLevelsHintIsClosedByADrag) {
  const int level = GetParam();
  // Set before the bar is built, because the hint has already decided by the level whether it
  // works when BuildBar returns.
  game::GlobalValue::levelPlaying = level;
  BuildBar(true);
  EXPECT_EQ(game::Tutorial::Instance(), tutorial);
  EXPECT_EQ(tutorial->isWorking, level == 1);
  WaitForUnlock();
  platform::TimeScale::SetRunning(0.5f);
  PointerAt({0, -6});
  grenadeBtn->BeginDrag();
  PointerAt({1, 1});
  grenadeBtn->OnDrag();
  EXPECT_FALSE(tutorial->isWorking);
  // At level 2 the hint is idle from the start, so the drag must leave its container and the half
  // speed alone. At level 1 the drag hides the container and puts the speed back to 1.
  EXPECT_EQ(tutorial->tutContainer->activeSelf(), level != 1);
  EXPECT_EQ(platform::Time::timeScale(), level == 1 ? 1.0f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialTest, testing::Values(1, 2));

TEST_F(ThrowWeaponsTest, TheFirstLevelsHintClosesOnADragOfAButtonStillRecharging) {
  game::GlobalValue::levelPlaying = 1;
  BuildBar(true);
  ASSERT_TRUE(tutorial->isWorking);
  ASSERT_FALSE(fuel->canUseFlameBottle());
  // The hint closes on the attempt itself and does not wait for a throw that succeeds.
  Drag(flameBtn, {0, -6}, {0, 1});  // refused: no marker, no throw
  EXPECT_EQ(Thrown(), 0u);
  EXPECT_FALSE(tutorial->isWorking);
  EXPECT_FALSE(tutorial->tutContainer->activeSelf());
}


}  // namespace
