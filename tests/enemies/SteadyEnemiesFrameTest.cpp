// Enemies at work allocate nothing per frame once warm: walkers striking the
// wall, an archer's pooled bullets, damage numbers, health bars fading, the
// wall shaking.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/TheFortrest.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/SimpleProjectile.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/AllocationCounter.h"

namespace {

using platform::GameObject;

// Sets up a wall, two walkers and an archer, and runs the same scripted frame 600 times in two
// halves. The first half lets pools and buffers fill. The second is bracketed by two readings of
// the allocation counter, which must be equal. Checks on enemy state and wall health show that the
// measured frames really held a fight.
class SteadyEnemiesFrameTest : public battle_test::BattleTest {};

TEST_F(SteadyEnemiesFrameTest, AFightingFrameAllocatesNothing) {
  GameObject* wall = platform::CreateBuilt("Fortress", [](GameObject& go) {
    go.layer = battle_test::kFortressLayer;
    go.transform()->SetPosition({0, -4, 0});
    go.AddComponent<platform::BoxCollider2D>(platform::Vector2{12, 2});
    auto* f = go.AddComponent<game::TheFortrest>();
    f->maxHealth = 1e9f;
    f->shakeX = true;
  });
  const platform::Template* bullet = platform::Templates::Register("Bullets/Steady", [](GameObject& go) {
    go.layer = battle_test::kBulletLayer;
    go.AddComponent<platform::CircleCollider2D>(0.1f);
    go.AddComponent<game::SimpleProjectile>()->LayerCollision = battle_test::kFortressMask;
  });
  game::SpawnSystemHelper::PreloadObject(bullet, 8);
  const platform::Template* walker = EnemyKind("Enemies/Walker", [](GameObject& go, game::SmartEnemyGrounded& e) {
    e.walkSpeed = 2;
    // Large enough that nobody dies during the run: each enemy is dealt 3.5 on 85 of the 600
    // frames, 297.5 in all.
    e.health = 1 << 30;
    auto* m = go.AddComponent<game::EnemyMeleeAttack>();
    m->targetLayer = battle_test::kFortressMask;
    m->criticalPercent = 50;
  });
  const platform::Template* archer = EnemyKind("Enemies/Archer", [bullet](GameObject& go, game::SmartEnemyGrounded& e) {
    e.walkSpeed = 1;
    e.health = 1 << 30;
    auto* r = go.AddComponent<game::EnemyRangeAttack>();
    r->targetAsLayer = battle_test::kFortressMask;
    r->bullet = bullet;
    r->shootingPoint = go.transform();
    r->shootingRate = 0.3f;
  });
  std::vector<game::SmartEnemyGrounded*> enemies = {Spawn(walker, {-2, 0}), Spawn(walker, {2, 0}),
                                                    Spawn(archer, {0, 2})};
  int frame = 0;
  // The frame counter carries over from the warm-up, so the measured half covers frames 301 to 600
  // and deals damage 43 times, first on frame 301.
  auto fightingFrame = [&] {
    ++frame;
    if (frame % 7 == 0)
      for (auto* e : enemies)
        e->TakeDamage(3.5f, {}, {0, 0}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
    Frame();
  };
  for (int i = 0; i < 300; ++i) fightingFrame();  // warm: pools, routine frames, label texts
  // If the enemies were still walking, a count of zero would prove nothing about fighting.
  ASSERT_EQ(enemies[0]->enemyState, game::ENEMYSTATE::ATTACK);
  ASSERT_EQ(enemies[2]->enemyState, game::ENEMYSTATE::ATTACK);
  const float health = wall->GetComponent<game::TheFortrest>()->currentHealth;
  const long before = testing_support::AllocationCount();
  for (int i = 0; i < 300; ++i) fightingFrame();
  // The counter is read before the next lookup and before a failure message is built, so neither
  // can add to it.
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
  EXPECT_LT(wall->GetComponent<game::TheFortrest>()->currentHealth, health) << "the fight went on";
}

}  // namespace
