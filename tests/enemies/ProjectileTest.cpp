// Enemy shots and the missile hit test: the shooting line, the rate, how each
// hit of a frame is routed, the bullet's end with its effect and grenade burst.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/IGrenadeInit.h"
#include "enemies/SimpleProjectile.h"
#include "platform/physics/BoxCollider2D.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Stands in for anything a shot can damage. The two vectors grow together, so entry i of both
// belongs to the same hit.
class Receiver : public platform::Component, public game::ICanTakeDamage {
 public:
  std::vector<float> damage;
  std::vector<GameObject*> instigators;
  void TakeDamage(float d, Vector2, Vector2, GameObject* by, game::BODYPART, game::WeaponEffect*,
                  game::WEAPON_EFFECT) override {
    damage.push_back(d);
    instigators.push_back(by);
  }
};

// A missile that takes hits but runs no hit test of its own, like an arrow in flight.
class StillMissile : public game::Projectile, public game::ICanTakeDamage {
 public:
  int hits = 0;
  void TakeDamage(float, Vector2, Vector2, GameObject*, game::BODYPART, game::WeaponEffect*,
                  game::WEAPON_EFFECT) override {
    ++hits;
  }
};

class FakeGrenade : public platform::Component, public game::IGrenadeInit {
 public:
  // Static because the bullet creates the grenade itself and a test holds no pointer to it. The
  // list therefore outlives a single test, and SetUp has to clear it or the counts of bursts would
  // add up.
  static inline std::vector<std::pair<Vector2, float>> bursts;
  void Init(Vector2 target, float damage) override { bursts.emplace_back(target, damage); }
};

class ProjectileTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    FakeGrenade::bursts.clear();
    bullet = platform::Templates::Register("Bullets/Test", [](GameObject& go) {
      go.layer = battle_test::kBulletLayer;
      go.AddComponent<platform::CircleCollider2D>(0.1f);
      auto* b = go.AddComponent<game::SimpleProjectile>();
      // The bullet layer is part of the mask so that bullets also meet each other. Without it the
      // tests of same-owner and foreign missiles would pass through everything but the fortress.
      b->LayerCollision = battle_test::kFortressMask | (1 << battle_test::kBulletLayer);
      // This is the fallback damage: a shot initialized with damage 0 deals 30, while one
      // initialized with 25.5 deals 25.5.
      b->Damage = 30;
      b->Speed = 3;
    });
    // The number of copies matters: the pool test below counts on the ninth request returning the
    // first copy.
    game::SpawnSystemHelper::PreloadObject(bullet, 8);
  }
  Receiver* Target(Vector2 at, Vector2 size, int layer = battle_test::kFortressLayer) {
    GameObject* go = GameObject::Create("Target");
    go->layer = layer;
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<platform::BoxCollider2D>(size);
    return go->AddComponent<Receiver>();
  }
  // A bullet fired straight down from `at` by `owner`.
  game::SimpleProjectile* Fire(Vector2 at, GameObject* owner, float speed = 10, float damage = 0) {
    // The copy is set up before SetActive(true), so owner, direction, speed and damage are in
    // place when it goes live. Pooled copies are reused, and one activated earlier could start
    // with the values of its last flight.
    GameObject* go = game::SpawnSystemHelper::GetNextObject(bullet, at, false);
    auto* b = go->GetComponent<game::SimpleProjectile>();
    b->Initialize(owner, {0, -1}, {0, 0}, speed, false, damage, 0, {0, 0}, nullptr);
    go->SetActive(true);
    return b;
  }
  const platform::Template* bullet = nullptr;
};

TEST_F(ProjectileTest, TheShootingLineLooksStraightDownForItsLength) {
  struct Case {
    Vector2 target;
    bool seen;
  };
  // The line starts at the origin. A box 0.5 high at y -4 has its top edge at -3.75 and is seen;
  // at -6 the edge is at -5.75, beyond the line's end. The box at x 1.5 covers 1 to 2 and misses
  // the line at x 0, and the last one is above the shooter.
  const Case cases[] = {{{0, -4}, true}, {{0, -6}, false}, {{1.5f, -2}, false}, {{0, 2}, false}};
  for (const Case& c : cases) {
    GameObject* shooter = GameObject::Create("Archer");
    GameObject* muzzle = GameObject::Create("Muzzle", shooter->transform());
    auto* range = shooter->AddComponent<game::EnemyRangeAttack>();
    range->shootingPoint = muzzle->transform();
    range->targetAsLayer = battle_test::kFortressMask;
    Receiver* r = Target(c.target, {1, 0.5f});
    EXPECT_EQ(range->CheckAttack(), c.seen) << c.target.x << "," << c.target.y;
    // Shooter and target are removed and a frame is run before the next case; a target left over
    // from the first case would make the later ones report true.
    platform::Destroy(shooter);
    platform::Destroy(r->gameObject());
    Frame();
  }
}

TEST_F(ProjectileTest, ShotsAreMoreThanTheRateApartAndCarryTheirDamage) {
  GameObject* shooter = GameObject::Create("Archer");
  auto* range = shooter->AddComponent<game::EnemyRangeAttack>();
  range->shootingPoint = shooter->transform();
  range->bullet = bullet;
  std::vector<float> shots;
  // Shoot is asked in every frame and refuses until the rate allows it, so the times at which it
  // returns true show the real spacing. 200 frames of 1/60 s are about 3.3 s, enough for at least
  // three shots.
  for (int i = 0; i < 200; ++i) {
    if (range->Shoot()) shots.push_back(platform::Time::time());
    Frame();
  }
  ASSERT_GE(shots.size(), 3u);
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GT(shots[i] - shots[i - 1], 1.0f);
    // Half a frame of slack above the one frame a strict comparison can cost: the gap must stay
    // under 1.025 s.
    EXPECT_LT(shots[i] - shots[i - 1], 1.0f + 1.5f / 60);
  }
  auto* b = pool->instantiatedObjects.at(bullet)[0]->GetComponent<game::SimpleProjectile>();
  EXPECT_EQ(b->Owner(), shooter);
  // The template's speed is 3, so 20 proves that the shooter passed a speed of its own.
  EXPECT_EQ(b->Speed, 20);
  EXPECT_GE(b->NewDamage(), 27);  // 30 times 0.9..1.1, not rounded
  EXPECT_LE(b->NewDamage(), 33);
  EXPECT_NEAR(b->transform()->right().y, -1, 1e-5) << "turned down the line";
}

TEST_F(ProjectileTest, BulletsDamageReceiversAndFlyThroughTheirOwnersOtherBullets) {
  GameObject* archer = GameObject::Create("Archer");
  GameObject* other = GameObject::Create("OtherArcher");
  Receiver* wall = Target({0, -3}, {4, 0.5f});
  // At 10 units/s the half second covers 5 units, well past the wall's top edge at y -2.75. The
  // fraction in 25.5 shows that the damage reaches the receiver unrounded.
  game::SimpleProjectile* first = Fire({0, 0}, archer, 10, 25.5f);
  game::SimpleProjectile* sameOwner = Fire({0, -1}, archer, 0);  // hangs in the path
  Run(0.5f);
  EXPECT_TRUE(sameOwner->gameObject()->activeSelf()) << "a bullet of the same shooter is ignored";
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(wall->damage, (std::vector<float>{25.5f}));
  EXPECT_EQ(wall->instigators[0], archer);

  // Another shooter's bullet, or any other missile, ends it on contact and is not damaged.
  sameOwner->gameObject()->SetActive(false);
  // The loop variable hides the fixture's template of the same name in this body. Fire is a member
  // function and still uses the template.
  for (bool bullet : {true, false}) {
    GameObject* blocker = nullptr;
    StillMissile* missile = nullptr;
    if (bullet) {
      blocker = Fire({0, -1}, other, 0)->gameObject();
      blocker->GetComponent<game::SimpleProjectile>()->LayerCollision = 0;  // it tests nothing itself
    } else {
      blocker = GameObject::Create("Arrow");
      blocker->layer = battle_test::kBulletLayer;
      blocker->transform()->SetPosition({0, -1, 0});
      blocker->AddComponent<platform::CircleCollider2D>(0.1f);
      missile = blocker->AddComponent<StillMissile>();
    }
    game::SimpleProjectile* shot = Fire({0, 0}, archer, 10);
    // In 0.2 s the shot could fly 2 units: past the blocker at y -1 but short of the wall. The
    // wall's count of 1 is the hit from the first part.
    Run(0.2f);
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << bullet;
    EXPECT_TRUE(blocker->activeSelf()) << bullet;
    if (missile) {
      EXPECT_EQ(missile->hits, 0) << "missiles never damage each other";
    }
    EXPECT_EQ(wall->damage.size(), 1u);
    blocker->SetActive(false);
  }
  // Placed at x 5, clear of the wall that spans -2 to 2, so the direct TakeDamage call is what
  // ends this bullet.
  game::SimpleProjectile* hit = Fire({5, 0}, other, 0);
  hit->TakeDamage(1, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  EXPECT_FALSE(hit->gameObject()->activeSelf()) << "any hit ends a bullet";

  // A template damage applies when the shot carries none.
  Fire({0, 0}, archer, 10, 0);
  Run(0.5f);
  EXPECT_EQ(wall->damage.back(), 30);
}

TEST_F(ProjectileTest, ABulletThatEndsOnAHitHandlesNoMoreHitsOfThatFrame) {
  const platform::Template* grenade =
      platform::Templates::Register("Grenades/Test", [](GameObject& go) { go.AddComponent<FakeGrenade>(); });
  // The boxes lie at y -0.9 to -1.1 and -1.9 to -2.1. One step of 150 / 60 = 2.5 units crosses
  // both, so the two hits turn up in the same frame and the bullet has to drop the second itself.
  Receiver* near = Target({0, -1}, {2, 0.2f});
  Receiver* far = Target({0, -2}, {2, 0.2f});
  game::SimpleProjectile* b = Fire({0, 0}, nullptr, 150);  // 2.5 units in one frame
  b->spawnGrenade = grenade;
  Frame();
  Frame();
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(near->damage.size(), 1u);
  EXPECT_TRUE(far->damage.empty()) << "the first crossing ended the bullet";
  EXPECT_EQ(FakeGrenade::bursts.size(), 1u) << "one burst, not one for each crossing";
}

TEST_F(ProjectileTest, ABulletFromThePoolStartsItsPathWhereItIsPlaced) {
  // The box covers y 4.75 to 5.25, between the two places at 10 and 0. If the bullet kept its last
  // position from the earlier use, its first path would run through this box and damage it. Speed
  // 0 rules out a hit by flying.
  Receiver* between = Target({0, 5}, {2, 0.5f});
  game::SimpleProjectile* b = Fire({0, 10}, nullptr, 0);
  Frame();
  b->gameObject()->SetActive(false);
  // The same copy comes out again far below: nothing between the two places is hit.
  for (int i = 0; i < 7; ++i) game::SpawnSystemHelper::GetNextObject(bullet, false);
  game::SimpleProjectile* again = Fire({0, 0}, nullptr, 0);
  // One request, seven more and this one make nine; with eight copies handed out in turn, the
  // ninth is the first again. The rest of the test means nothing if another copy comes out, hence
  // the assert.
  ASSERT_EQ(again, b);
  Frame();
  EXPECT_TRUE(between->damage.empty());
  EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, ABulletAtTheEndOfItsLifeBurstsIntoAGrenadeAndItsEffect) {
  const platform::Template* grenade =
      platform::Templates::Register("Grenades/Test", [](GameObject& go) { go.AddComponent<FakeGrenade>(); });
  const platform::Template* puff = platform::Templates::Register("Effects/Puff", [](GameObject&) {});
  game::SpawnSystemHelper::PreloadObject(puff, 2);
  GameObject* go = game::SpawnSystemHelper::GetNextObject(bullet, Vector2{1, 1}, false);
  auto* b = go->GetComponent<game::SimpleProjectile>();
  b->spawnGrenade = grenade;
  b->DestroyEffect = puff;
  // The life of 0.5 s lies between the two checks: after 0.45 s nothing has burst, after 0.55 s
  // the bullet is gone.
  b->timeToLive = 0.5f;
  b->Initialize(nullptr, {0, -1}, {0, 0}, 2, false, 0, 0, {0, 0}, nullptr);
  go->SetActive(true);
  Run(0.45f);
  EXPECT_TRUE(FakeGrenade::bursts.empty());
  Run(0.1f);
  ASSERT_EQ(FakeGrenade::bursts.size(), 1u);
  EXPECT_FALSE(go->activeSelf());
  const Vector2 at = FakeGrenade::bursts[0].first;
  EXPECT_NEAR(at.x, 1, 1e-5);
  // Half a second at speed 2 takes the bullet from y 1 to y 0. The tolerance of 2 / 60 is one
  // frame of travel, since the life can end a frame to either side.
  EXPECT_NEAR(at.y, 1 - 2 * 0.5f, 2.0f / 60 + 1e-4) << "where it flew to";
  EXPECT_EQ(FakeGrenade::bursts[0].second, 30) << "the template's damage when the shot has none";
  EXPECT_TRUE(pool->instantiatedObjects.at(puff)[0]->activeSelf());
  // No grenade template: the bullet simply ends.
  b->spawnGrenade = nullptr;
  // Activated again without Initialize: the life has to start over on activation, and 0.6 s
  // outlasts it. The burst count staying at 1 shows that no second grenade appeared.
  go->SetActive(true);
  Run(0.6f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(FakeGrenade::bursts.size(), 1u);
}

TEST_F(ProjectileTest, InitializeWithSpeedMinusOneKeepsTheTemplatesSpeed) {
  GameObject* go = game::SpawnSystemHelper::GetNextObject(bullet, false);
  auto* b = go->GetComponent<game::SimpleProjectile>();
  b->Initialize(nullptr, {0, -1}, {0, 0}, -1, false, 0, 0, {0, 0}, nullptr);
  // -1 is a marker and not a speed, so the template's 3 stays. It is checked before the call with
  // 7, which overwrites Speed on this copy.
  EXPECT_EQ(b->Speed, 3);
  b->Initialize(nullptr, {0, -1}, {0, 0}, 7, false, 0, 0, {0, 0}, nullptr);
  EXPECT_EQ(b->Speed, 7);
}

}  // namespace
