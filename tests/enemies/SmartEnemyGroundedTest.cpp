// The walking enemy and its strike: walking with smoothing along its own down
// axis, stopping, swing timing, stopping to shoot, whole-point damage with criticals, the larger
// landing circle, and the death sequence.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/SimpleProjectile.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider2D.h"

namespace {

using game::ENEMYEFFECT;
using game::ENEMYSTATE;
using platform::GameObject;
using platform::Vector2;

// A wall that writes down every blow.
class Wall : public platform::Component, public game::ICanTakeDamage {
 public:
  // A blow's time is kept as a double so it can be set against the swing times to within a frame.
  struct Blow {
    double time;
    float damage;
    GameObject* instigator;
  };
  std::vector<Blow> blows;
  // The wall has no health, so it takes any number of strikes and a test can count them all
  // afterwards.
  void TakeDamage(float damage, Vector2, Vector2, GameObject* by, game::BODYPART, game::WeaponEffect*,
                  game::WEAPON_EFFECT) override {
    blows.push_back({platform::Time::timeAsDouble(), damage, by});
  }
};

// The transition from "*" fires as soon as isDead is true, whatever state is playing. The 0.8 s
// length of Die is what the death test's waiting times are worked out from.
constexpr const char* kController = R"({
  "parameters": [{"name": "speed", "type": "float"}, {"name": "isStunning", "type": "bool"},
                 {"name": "isDead", "type": "bool"}, {"name": "hit", "type": "trigger"},
                 {"name": "melee", "type": "trigger"}, {"name": "stun", "type": "trigger"},
                 {"name": "shoot", "type": "trigger"}],
  "entry": "Walk",
  "clips": [{"name": "Walk", "length": 0.5, "loop": true, "tracks": []},
            {"name": "Die", "length": 0.8, "tracks": []}],
  "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Die", "clip": "Die"}],
  "transitions": [{"from": "*", "to": "Die", "when": [{"param": "isDead", "is": true}]}]
})";

class SmartEnemyGroundedTest : public battle_test::BattleTest {
 protected:
  // The layer must be the one in kFortressMask, since the strikers and shooters here look for
  // targets through that mask. The radius counts in every distance: a wall at y = -1.5 with radius
  // 0.5 has its near edge at y = -1.
  Wall* MakeWall(Vector2 at, float radius) {
    GameObject* go = GameObject::Create("Wall");
    go->layer = battle_test::kFortressLayer;
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<platform::CircleCollider2D>(radius);
    return go->AddComponent<Wall>();
  }
  // A striking enemy standing still at the origin.
  game::SmartEnemyGrounded* Striker(std::function<void(game::EnemyMeleeAttack&)> tune = {}) {
    // tune is captured by value, so the template's builder holds its own copy and does not depend
    // on this call's parameter. Zero walk speed keeps the enemy at the origin, so its distance to
    // a wall stays what the test set.
    const platform::Template* kind = EnemyKind("Enemies/Striker", [tune](GameObject& go, game::SmartEnemyGrounded& e) {
      e.walkSpeed = 0;
      auto* melee = go.AddComponent<game::EnemyMeleeAttack>();
      melee->targetLayer = battle_test::kFortressMask;
      // Runs after the defaults above, so a test can override any of them.
      if (tune) tune(*melee);
    });
    return Spawn(kind);
  }
};

TEST_F(SmartEnemyGroundedTest, WalksDownItsOwnAxisWithSmoothing) {
  struct Case {
    float rotation;
    Vector2 direction;
  };
  // Each direction is world down (0, -1) turned counter-clockwise by the rotation: 90 degrees
  // gives (1, 0), 180 gives (0, 1).
  for (const Case& c : {Case{0, {0, -1}}, Case{90, {1, 0}}, Case{180, {0, 1}}}) {
    const platform::Template* kind = EnemyKind("Enemies/Walker", [](GameObject&, game::SmartEnemyGrounded& e) {
      e.walkSpeed = 2;
    });
    platform::GameObject* go = platform::Instantiate(kind, {0, 0, 0}, c.rotation);
    auto* e = go->GetComponent<game::SmartEnemyGrounded>();
    Frame();
    Run(2);
    platform::Vector3 p = go->transform()->position();
    // The dot product with the unit direction gives the distance covered along the expected path.
    const float along = p.x * c.direction.x + p.y * c.direction.y;
    EXPECT_GT(along, 3.6f) << c.rotation;  // 2 s at 2 units/s, less the short speed-up
    EXPECT_LT(along, 4.01f) << c.rotation;
    // The cross product gives the sideways drift, which must stay near zero. For 90 degrees it
    // reduces to -p.y.
    EXPECT_NEAR(p.x * c.direction.y - p.y * c.direction.x, 0, 1e-3) << c.rotation;
    // The velocity is in the enemy's own frame: it reads +2 for every rotation, even at 0 degrees
    // where the world y falls.
    EXPECT_FLOAT_EQ(e->velocity.y, 2);
    platform::Destroy(go);
  }
}

TEST_F(SmartEnemyGroundedTest, FreezeSlowsToAStopButAnAttackStopsAtOnce) {
  const platform::Template* kind = EnemyKind("Enemies/Walker", [](GameObject&, game::SmartEnemyGrounded& e) {
    e.walkSpeed = 2;
  });
  auto* frozen = Spawn(kind);
  auto* striking = Spawn(kind);
  // Both enemies must be at full speed first, or the one-frame comparison below would measure the
  // speed-up instead of the stop.
  Run(1);
  frozen->enemyEffect = ENEMYEFFECT::FREEZE;
  striking->SetEnemyState(ENEMYSTATE::ATTACK);
  Frame();
  EXPECT_GT(frozen->velocity.y, 0.5f) << "the freeze eases the walk out";
  EXPECT_LT(frozen->velocity.y, 2.0f);
  EXPECT_NEAR(striking->velocity.y, 0, 1e-4) << "an attack stops the walk in the same frame";
  Run(0.6f);
  EXPECT_LT(frozen->velocity.y, 0.05f);
}

TEST_F(SmartEnemyGroundedTest, AStunHoldsTheWalkAndAPushSetsTheSpeed) {
  const platform::Template* kind = EnemyKind("Enemies/Walker", [](GameObject&, game::SmartEnemyGrounded& e) {
    e.walkSpeed = 2;
  });
  auto* e = Spawn(kind);
  Run(0.5f);
  e->Stun(1);
  EXPECT_TRUE(e->isStunning);
  Run(0.6f);
  EXPECT_LT(e->velocity.y, 0.05f);
  // About 0.4 s of the stun is left here, so the push has to work on a stunned enemy. Walking
  // forward is positive y, so -3 drives it backwards.
  e->KnockBack({0, -3}, 0.5f);
  EXPECT_EQ(e->velocity.y, -3) << "a push sets the speed at once";
  // Brings the time since Stun(1) to 1.1 s, just past its end.
  Run(0.5f);
  EXPECT_FALSE(e->isStunning);
  Run(0.5f);
  EXPECT_NEAR(e->velocity.y, 2, 0.05f) << "walking again";
  // This stun is given no duration; the walk comes back after the matching StunManuallyOff.
  e->StunManuallyOn();
  Run(0.5f);
  EXPECT_LT(e->velocity.y, 0.05f);
  e->StunManuallyOff();
  Run(0.5f);
  EXPECT_GT(e->velocity.y, 1.9f);
}

TEST_F(SmartEnemyGroundedTest, SwingsMoreThanASecondApartAndLandsHalfASecondLater) {
  Wall* wall = MakeWall({0, -1.5f}, 0.5f);
  auto* e = Striker();
  auto* melee = e->GetComponent<game::EnemyMeleeAttack>();
  std::vector<double> swings;
  // Starting from a value no swing can have makes the loop record that first swing before its
  // first Frame. Starting from lastShoot would lose it and pair every blow with the wrong swing.
  float last = -999;  // the first swing came in the creation frame
  for (int i = 0; i < 200; ++i) {  // about 3.3 s
    if (melee->lastShoot != last) {
      last = melee->lastShoot;
      swings.push_back(last);
    }
    Frame();
  }
  ASSERT_GE(swings.size(), 3u);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
  for (size_t i = 1; i < swings.size(); ++i) {
    EXPECT_GT(swings[i] - swings[i - 1], 1.0) << "strictly more than the melee rate apart";
    // At 60 frames a second, 60 frames make exactly 1 s, which is not strictly more, so the swing
    // comes on frame 61, about 1.017 s. The bound of 1.025 s lets that pass and rejects a swing
    // one frame later.
    EXPECT_LT(swings[i] - swings[i - 1], 1.0 + 1.5 / 60) << "at the first frame allowed";
  }
  // The last swing may still be in its half-second delay when the loop ends: swings near 0, 1.02,
  // 2.03 and 3.05 s leave three blows landed by 3.33 s.
  ASSERT_GE(wall->blows.size(), swings.size() - 1);
  for (size_t i = 0; i < wall->blows.size(); ++i) {
    EXPECT_NEAR(wall->blows[i].time - swings[i], 0.5, 1.0 / 60 + 1e-4);
    EXPECT_EQ(wall->blows[i].instigator, e->gameObject());
  }

  // The target goes: the next permitted check sends the enemy walking again.
  wall->gameObject()->SetActive(false);
  const float lastSwing = melee->lastShoot;
  // The state must hold until more than a second has passed since the last swing; the frame that
  // crosses that limit makes the check and changes it.
  while (platform::Time::time() - lastSwing <= 1.0f) {
    EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
    Frame();
  }
  EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
}

TEST_F(SmartEnemyGroundedTest, StrikesAreWholePointsWithinTenPercentAndCriticalsDouble) {
  Wall* wall = MakeWall({0, -1.5f}, 0.5f);
  auto* e = Striker([](game::EnemyMeleeAttack& m) {
    // No rate and no delay pack enough strikes into ten seconds to judge the share of criticals.
    m.meleeRate = 0;
    m.attackDamageDelay = 0;
  });
  (void)e;
  Run(10);  // a swing every other frame or so
  int normal = 0, critical = 0;
  for (const Wall::Blow& b : wall->blows) {
    // The cast to int drops any fraction, so the two sides match only for whole numbers.
    EXPECT_EQ(b.damage, static_cast<float>(static_cast<int>(b.damage))) << "whole points";
    // Ten percent around 20 gives 18 to 22, and doubled 36 to 44. The ranges do not meet, so 22
    // separates them, and a value from 23 to 35 fails the check below.
    if (b.damage <= 22) {
      EXPECT_GE(b.damage, 18);
      ++normal;
    } else {
      EXPECT_GE(b.damage, 36);
      EXPECT_LE(b.damage, 44);
      ++critical;
    }
  }
  EXPECT_GT(normal, 100);
  EXPECT_GT(critical, 5);
  // With roughly 300 strikes about 30 should be critical; the tolerance accepts a share from 0.05
  // to 0.15, leaving room for chance.
  EXPECT_NEAR(static_cast<double>(critical) / (normal + critical), 0.1, 0.05);
}

TEST_F(SmartEnemyGroundedTest, OnlyCriticalStrikesShowTheLabelInTheChosenLanguage) {
  struct Case {
    int percent;
    game::Language language;
    const char* label;
  };
  // Chances of 0 and 100 percent take the luck out of the test. A null label means that nothing
  // may be shown.
  const Case cases[] = {{0, game::Language::English, nullptr},
                        {100, game::Language::English, "CRIT!"},
                        {100, game::Language::Chinese, "暴击!"}};
  for (const Case& c : cases) {
    game::LanguageManager::mLanguage = c.language;
    Wall* wall = MakeWall({0, -1.5f}, 0.5f);
    auto* e = Striker([&c](game::EnemyMeleeAttack& m) { m.criticalPercent = c.percent; });
    ClearLabels();
    // Long enough for the first swing to land at 0.5 s, too short for a second one, which needs
    // more than 1 s. Hence exactly one blow.
    Run(0.6f);
    ASSERT_EQ(wall->blows.size(), 1u);
    // Every strike shows the wall nothing of its own here; only the critical label appears.
    std::vector<std::string> shown = Labels();
    if (!c.label) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], c.label);
      EXPECT_EQ(Label(0)->floatingText->fontSize, 30);
      // The wall's centre is at y = -1.5, and one unit up is -0.5.
      EXPECT_EQ(Label(0)->currentPos, (Vector2{0, -0.5f})) << "one unit above the struck object";
    }
    // Enemy and wall go before the next case puts a new pair in the same places; a leftover would
    // add blows and labels.
    platform::Destroy(e->gameObject());
    platform::Destroy(wall->gameObject());
    Frame();
  }
}

TEST_F(SmartEnemyGroundedTest, ASwingLandsOnATargetJustBeyondReach) {
  // Check point (0, -1), reach 1: the wall's nearest edge is 1.1 away.
  Wall* wall = MakeWall({0, -2.6f}, 0.5f);
  auto* e = Striker();
  auto* melee = e->GetComponent<game::EnemyMeleeAttack>();
  Run(1);
  EXPECT_FALSE(melee->CheckPlayer());
  EXPECT_TRUE(wall->blows.empty());
  EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
  // Starts the swing directly, past the check that has just found no target. The landing circle's
  // reach is 1.2, so the edge 1.1 away is inside it.
  melee->Check4Hit();
  Run(0.55f);
  EXPECT_EQ(wall->blows.size(), 1u) << "the landing circle is 20 % larger";
}

TEST_F(SmartEnemyGroundedTest, AShooterStopsAtTheWallInLineShootsOnItsRateAndStandsOn) {
  const platform::Template* bullet = platform::Templates::Register("Bullets/Test", [](GameObject& go) {
    go.layer = battle_test::kBulletLayer;
    go.AddComponent<platform::CircleCollider2D>(0.1f);
    go.AddComponent<game::SimpleProjectile>()->LayerCollision = 0;  // flies through everything
  });
  game::SpawnSystemHelper::PreloadObject(bullet, 8);
  const platform::Template* kind = EnemyKind("Enemies/Shooter", [bullet](GameObject& go, game::SmartEnemyGrounded& e) {
    e.walkSpeed = 2;
    auto* range = go.AddComponent<game::EnemyRangeAttack>();
    range->shootingPoint = go.transform();
    range->targetAsLayer = battle_test::kFortressMask;
    range->checkTargetDistance = 2;
    range->bullet = bullet;
  });
  Wall* wall = MakeWall({0, -4}, 0.5f);
  auto* e = Spawn(kind);
  auto* range = e->GetComponent<game::EnemyRangeAttack>();
  std::vector<float> shots;
  // Unlike the striker, the shooter has no target in range at the start, so its initial lastShoot
  // is not a shot and must not be counted.
  float last = range->lastShoot;
  platform::Vector3 stoodAt{};
  for (int i = 0; i < 300; ++i) {  // 5 s: about a second's walk, then four of shooting
    Frame();
    if (range->lastShoot != last) {
      last = range->lastShoot;
      // The position at the first shot is the reference for the later checks that the enemy has
      // not moved at all.
      if (shots.empty()) stoodAt = e->transform()->position();
      shots.push_back(last);
    }
  }
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
  // The wall's near edge is at y = -3.5, so a line of 2 units first touches it with the enemy near
  // y = -1.5. The bounds allow for the distance covered between checks.
  EXPECT_GT(stoodAt.y, -2.0f) << "stopped as the wall came within the line's 2 units";
  EXPECT_LT(stoodAt.y, -1.3f);
  EXPECT_EQ(e->transform()->position().y, stoodAt.y) << "stands while the gun reloads";
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GT(shots[i] - shots[i - 1], 1.0f) << i;
    EXPECT_LT(shots[i] - shots[i - 1], 1.0f + 1.5f / 60) << i << ": fired as soon as the rate allowed";
  }
  // The shooting line never sends the enemy walking again, with its target gone too.
  platform::Destroy(wall->gameObject());
  const size_t fired = shots.size();
  Run(2);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
  // An unchanged lastShoot shows that without a target no further shot was fired, though the rate
  // would have allowed one.
  EXPECT_EQ(range->lastShoot, shots.back());
  EXPECT_EQ(shots.size(), fired);
  EXPECT_EQ(e->transform()->position().y, stoodAt.y);
}

TEST_F(SmartEnemyGroundedTest, DeathLeavesTheCorpseForTheDieClipPlusTwoSeconds) {
  // Parsed once and shared by the enemies of both passes; a parse failure reports the parser's own
  // message.
  auto controller = [] {
    std::string error;
    auto c = platform::AnimatorController::Parse(kController, "test-enemy", &error);
    EXPECT_TRUE(c) << error;
    return c;
  }();
  for (game::DIEBEHAVIOR behavior : {game::DIEBEHAVIOR::NORMAL, game::DIEBEHAVIOR::DESTROY}) {
    // The builder captures controller and behavior by reference, which holds because the enemy is
    // spawned within the same pass of the loop.
    const platform::Template* kind =
        EnemyKind("Enemies/Mortal", [&](GameObject& go, game::SmartEnemyGrounded& e) {
          go.AddComponent<platform::Animator>()->SetController(controller);
          e.dieBehavior = behavior;
        });
    auto* e = Spawn(kind);
    auto* collider = e->GetComponent<platform::CircleCollider2D>();
    e->TakeDamage(500, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
    EXPECT_TRUE(e->isDead());
    EXPECT_FALSE(collider->enabled()) << "no weapon touches the corpse";
    EXPECT_TRUE(e->animator()->GetBool("isDead"));
    // DESTROY switches the object off within the TakeDamage call itself, so there is no corpse to
    // wait for.
    if (behavior == game::DIEBEHAVIOR::DESTROY) {
      EXPECT_FALSE(e->gameObject()->activeSelf());
      continue;
    }
    // The corpse is due to go at 0.8 + 2 = 2.8 s. The checks at 2.75 s and 2.85 s close in on that
    // moment from both sides.
    Run(2.75f);
    EXPECT_TRUE(e->gameObject()->activeSelf()) << "0.8 s of the clip and 2 s more";
    Run(0.1f);
    EXPECT_FALSE(e->gameObject()->activeSelf());
  }
}

}  // namespace
