// The fortress: health raised by the wall upgrade, hits shown in whole points,
// the HUD fed, one shake per run of hits that always comes back to rest, and
// the battle lost at zero.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/MenuManager.h"
#include "battle/TheFortrest.h"
#include "battle/UI_UI.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace {

using game::GameState;
using game::TheFortrest;
using platform::GameObject;

// Sets up a menu with a HUD and its health text before any fortress exists, because the fortress
// reports its health to the HUD as it starts. Each test builds its own wall with Fortress, strikes
// it with Hit, and reads the health, the damage labels, the HUD text or the position.
class TheFortrestTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    GameObject* menu = platform::CreateBuilt("Menu", [this](GameObject& root) {
      root.AddComponent<game::MenuManager>();
      GameObject* ui = GameObject::Create("UI", root.transform());
      hud = ui->AddComponent<game::UI_UI>();
      hud->health = GameObject::Create("HealthText", ui->transform())->AddComponent<platform::Text>();
    });
    (void)menu;
  }
  TheFortrest* Fortress(bool shakeX = true, bool shakeY = false, platform::Vector3 at = {0, -6, 0}) {
    GameObject* go = platform::CreateBuilt("Fortress", [&](GameObject& g) {
      g.transform()->SetPosition(at);
      auto* f = g.AddComponent<TheFortrest>();
      // The axes are chosen while the object is being built, before the frame below starts the
      // fortress.
      f->shakeX = shakeX;
      f->shakeY = shakeY;
    });
    Frame();  // started: health set, HUD told
    return go->GetComponent<TheFortrest>();
  }
  // A hit with an empty strike point, whose label appears over the middle of the wall.
  void Hit(TheFortrest* f, float damage) {
    f->TakeDamage(damage, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  }
  game::UI_UI* hud = nullptr;
};

TEST_F(TheFortrestTest, TheWallUpgradeRaisesTheHealthAtTheStart) {
  // The save is written before the fortress is built, since the bonus is worked out at its start:
  // 0.5 x 300 = 150, on top of 300.
  game::Keys::StrongWallExtra.Set(0.5f);  // a save with wall upgrades bought
  TheFortrest* f = Fortress();
  EXPECT_FLOAT_EQ(f->extraHealth, 150);
  EXPECT_FLOAT_EQ(f->maxHealth, 450);
  EXPECT_FLOAT_EQ(f->currentHealth, 450);
  EXPECT_EQ(hud->health->text, "450/450");
}

TEST_F(TheFortrestTest, AHitShowsItsWholePointsAndLowersTheHealthByAllOfIt) {
  TheFortrest* f = Fortress();
  Hit(f, 12.7f);
  EXPECT_FLOAT_EQ(f->currentHealth, 300 - 12.7f);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"12"}));
  EXPECT_EQ(Label(0)->currentPos, (platform::Vector2{0, -4})) << "two units above the wall";
  EXPECT_EQ(Label(0)->floatingText->color, (platform::Color{1, 0.92f, 0.016f, 1}));
  // The health is 287.3 here; label and HUD both drop the fraction, while the health itself keeps
  // it.
  EXPECT_EQ(hud->health->text, "287/300");
  EXPECT_EQ(gm->State(), GameState::Playing);
  // A blow with its point shows over the stretch of wall it struck.
  f->TakeDamage(5, {}, {-4.5f, -5.4f}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  f->TakeDamage(6, {}, {3, -5.4f}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  // Only x comes from the strike point. The height is still the wall's -6 plus 2, not the point's
  // -5.4.
  EXPECT_EQ(Label(1)->currentPos, (platform::Vector2{-4.5f, -4}));
  EXPECT_EQ(Label(2)->currentPos, (platform::Vector2{3, -4}));
}

TEST_F(TheFortrestTest, HealthOfExactlyZeroLosesTheBattle) {
  TheFortrest* f = Fortress();
  Hit(f, 100);
  // 100 and 200 use up the 300 exactly, so the battle must be lost at zero and not only below it.
  Hit(f, 200);
  EXPECT_EQ(f->currentHealth, 0);
  EXPECT_EQ(gm->State(), GameState::GameOver);
  EXPECT_FALSE(f->gameObject()->activeSelf());
  EXPECT_EQ(f->transform()->position(), (platform::Vector3{0, -6, 0})) << "it fell at rest, mid-shake or not";
  // A missile still in flight lands on the fallen wall.
  Hit(f, 10);
  // The health is not held at zero, and the fallen, inactive wall still counts the hit and tells
  // the HUD.
  EXPECT_EQ(f->currentHealth, -10);
  EXPECT_EQ(hud->health->text, "-10/300");
}

TEST_F(TheFortrestTest, TwoQuickHitsMakeOneShakeThatEndsAtRest) {
  TheFortrest* f = Fortress(true, false, {0, -6, 0});
  Hit(f, 1);
  Run(0.1f);
  Hit(f, 1);
  const double second = platform::Time::timeAsDouble();
  bool moved = false;
  double rested = -1;
  while (platform::Time::timeAsDouble() - second < 0.6) {
    Frame();
    platform::Vector3 p = f->transform()->position();
    EXPECT_EQ(p.y, -6) << "only x shakes";
    if (p.x != 0) {
      moved = true;
      // Forgets an earlier rest when the wall moves again, so `rested` ends as the start of the
      // last rest and a frame that merely passes through zero does not count.
      rested = -1;
    } else if (rested < 0) {
      rested = platform::Time::timeAsDouble() - second;
    }
  }
  EXPECT_TRUE(moved);
  // The first shake was 0.1 s old at the second hit. Had it run on unchanged, rest would come
  // after 0.2 s and not 0.3.
  EXPECT_NEAR(rested, 0.3, 1.5 / 60) << "the second hit restarted the 0.3 s";
  EXPECT_EQ(f->transform()->position(), (platform::Vector3{0, -6, 0}));
}

TEST_F(TheFortrestTest, AShakeOnNoAxisStillClearsDepth) {
  TheFortrest* f = Fortress(false, false, {1, -6, 3});
  Hit(f, 1);
  for (int i = 0; i < 20; ++i) {
    // The first check comes before any frame has run, so depth must go from 3 to 0 within the hit
    // itself. Twenty frames are a third of a second, a little longer than the shake.
    EXPECT_EQ(f->transform()->position(), (platform::Vector3{1, -6, 0})) << "frame " << i;
    Frame();
  }
}

}  // namespace
