// The enemy health bar: hidden until hurt, fully shown for a second after each
// change, then faded; off for good at zero.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace {

// Watches one enemy's bar as the enemy moves, is hurt and dies, and then as the same bar passes to
// another enemy. Hits go through TakeDamage, which sets the bar's fill and starts its visible
// second, and the alpha of the bar image tells hidden, shown and fading apart. The fixture keeps
// its own pointer to the bar because a dying enemy lets go of its reference. A dead enemy's bar is
// off but still exists, so that pointer stays usable for the reuse test.
class HealthBarEnemyNewTest : public battle_test::BattleTest {
 protected:
  game::SmartEnemyGrounded* enemy = nullptr;
  game::HealthBarEnemyNew* bar = nullptr;
  const platform::Template* kind = nullptr;
  void SetUp() override {
    BattleTest::SetUp();
    kind = EnemyKind("Enemies/Test", [](platform::GameObject&, game::SmartEnemyGrounded& e) {
      e.walkSpeed = 0;
      e.healthBarOffset = {0, 2};
    });
    enemy = Spawn(kind);
    bar = enemy->healthBar.get();
  }
  void Hit(float damage) {
    enemy->TakeDamage(damage, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  }
  float Alpha() const { return bar->barImage->color.a; }
};

TEST_F(HealthBarEnemyNewTest, FollowsTheEnemyAndMirrorsWithIt) {
  ASSERT_NE(bar, nullptr);
  // The bar is no child of the enemy. It has to copy the position and the mirroring itself, which
  // takes a frame.
  EXPECT_EQ(bar->transform()->parent(), nullptr);
  enemy->transform()->SetPosition({3, 4, 0});
  enemy->transform()->SetLocalScale({-1, 1, 1});
  Frame();
  // The enemy's height of 4 plus the offset of 2 set in the template.
  EXPECT_EQ(bar->transform()->position(), (platform::Vector3{3, 6, 0}));
  EXPECT_LT(bar->transform()->localScale().x, 0);
  EXPECT_EQ(bar->transform()->localScale().z, 0);
}

TEST_F(HealthBarEnemyNewTest, HiddenUntilHurtThenShownASecondAfterTheLastHit) {
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(bar->backgroundImage->color.a, 0);
  Hit(99);
  EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 0.01f);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FLOAT_EQ(bar->backgroundImage->color.a, 0.8f) << "the authored colours come back";
  // The first hit left 1 point, so the next would kill the enemy and switch the bar off. More
  // health keeps it alive for the timing checks.
  enemy->currentHealth = enemy->health = 1000;
  Run(0.8f);
  Hit(1);  // the second hit restarts the second
  // 1.78 s after the first hit. Without the restart the fade would have begun at 1 s and be over
  // by now.
  Run(0.98f);
  EXPECT_EQ(Alpha(), 1);
  Run(0.05f);
  EXPECT_TRUE(bar->isFading());
  // About 0.28 s into the half-second fade, so the alpha is near the middle; the wide bounds allow
  // for frame steps.
  Run(0.25f);
  EXPECT_GT(Alpha(), 0.2f);
  EXPECT_LT(Alpha(), 0.8f);
  Run(0.25f);
  EXPECT_EQ(Alpha(), 0) << "exactly clear at the end of the half-second fade";
  EXPECT_FALSE(bar->isFading());
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(HealthBarEnemyNewTest, ZeroOrLessSwitchesTheBarOffForGood) {
  // A negative value is held at an empty bar; the scale must not turn negative and draw the fill
  // mirrored.
  bar->UpdateValue(-0.5f);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->healthBar->localScale().x, 0);
}

// A bar switched off for good goes back to the pool and serves the next enemy
// exactly as a new one would; a bar still in use is never handed out.
TEST_F(HealthBarEnemyNewTest, ABarOffForGoodServesTheNextEnemyAsNew) {
  enemy->transform()->SetLocalScale({-1, 1, 1});
  Hit(30);
  Frame();
  // These two checks confirm what the first owner leaves behind, a mirrored and fully visible bar.
  // Without that the reset checks below would prove nothing.
  ASSERT_LT(bar->transform()->localScale().x, 0);
  ASSERT_EQ(Alpha(), 1);
  Hit(1000);
  ASSERT_FALSE(bar->gameObject()->activeSelf());

  auto* next = Spawn(kind, {5, 1});
  ASSERT_EQ(next->healthBar.get(), bar) << "the spare is handed out instead of a new bar";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(Alpha(), 0) << "invisible until the new enemy is hurt";
  EXPECT_EQ(bar->backgroundImage->color.a, 0);
  EXPECT_EQ(bar->healthBar->localScale().x, 1) << "full again";
  EXPECT_FALSE(bar->isFading());
  Frame();
  EXPECT_EQ(bar->transform()->position(), (platform::Vector3{5, 3, 0}));
  EXPECT_GT(bar->transform()->localScale().x, 0) << "the dead enemy, still lying there flipped, no longer mirrors it";
  // Called directly because Hit is tied to the first enemy. 50 of 100 points leaves the bar half
  // full, so it now measures its new owner.
  next->TakeDamage(50, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 0.5f);
  EXPECT_EQ(Alpha(), 1);

  // The bar is in use again, so this enemy must be given another one.
  auto* third = Spawn(kind, {-5, 1});
  ASSERT_NE(third->healthBar.get(), nullptr);
  EXPECT_NE(third->healthBar.get(), bar) << "one bar per live enemy";
}

}  // namespace
