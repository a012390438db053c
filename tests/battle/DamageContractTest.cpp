// The damage contract: hits reach the receiver on the touched object with the
// attacker's effect record, a forced effect wins, and objects without a
// receiver are skipped.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "common/ICanTakeDamage.h"
#include "common/WeaponEffect.h"
#include "platform/core/GameObject.h"

namespace {

using game::WEAPON_EFFECT;
using game::WeaponEffect;

// Stands in for anything that can be hit and keeps the arguments of its latest hit for the tests
// to read. A hit goes in through DealDamage, which looks up the receiver on the object and hands
// it the point, the attacker and a pointer to the attacker's effect record. The receiver then
// settles the effect with ResolveEffect, which the first test also checks by itself.
class Target : public platform::Component, public game::ICanTakeDamage {
 public:
  int hits = 0;
  float damage = 0;
  platform::Vector2 hitPoint;
  platform::GameObject* instigator = nullptr;
  // Starts as HEAD so that the NONE expected later must have come from the hit.
  game::BODYPART part = game::BODYPART::HEAD;
  WeaponEffect* record = nullptr;
  WEAPON_EFFECT applied = WEAPON_EFFECT::NORMAL;
  void TakeDamage(float d, platform::Vector2, platform::Vector2 at, platform::GameObject* by, game::BODYPART bp,
                  WeaponEffect* effect, WEAPON_EFFECT force) override {
    ++hits;
    damage = d;
    hitPoint = at;
    instigator = by;
    part = bp;
    record = effect;
    // Settled at the moment of the hit, so a record changed between two hits shows its new effect
    // in the second.
    applied = game::ResolveEffect(effect, force);
  }
};

class DamageContractTest : public game_test::GameTest {};

TEST_F(DamageContractTest, ForcedEffectWinsOverTheRecord) {
  WeaponEffect poison;
  poison.effectType = WEAPON_EFFECT::POISON;
  struct Case {
    const WeaponEffect* record;
    WEAPON_EFFECT force, expected;
  };
  // NORMAL as the forced effect means that nothing is forced: the record decides, and without a
  // record the result is NORMAL. Any other forced value wins, with or without a record.
  const Case cases[] = {
      {&poison, WEAPON_EFFECT::NORMAL, WEAPON_EFFECT::POISON},
      {&poison, WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::FREEZE},
      {nullptr, WEAPON_EFFECT::NORMAL, WEAPON_EFFECT::NORMAL},
      {nullptr, WEAPON_EFFECT::LIGHTING, WEAPON_EFFECT::LIGHTING},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::ResolveEffect(c.record, c.force), c.expected) << static_cast<int>(c.force);
}

TEST_F(DamageContractTest, HitsReachTheReceiverWithTheSharedRecord) {
  platform::GameObject* crossbow = platform::GameObject::Create("Crossbow");
  // The target keeps a bare pointer to this local, so the record has to outlive the hits.
  WeaponEffect record;  // the crossbow's own; arrows carry a pointer to it
  auto* enemy = platform::GameObject::Create("Enemy")->AddComponent<Target>();
  ASSERT_TRUE(game::DealDamage(enemy->gameObject(), 40.7f, {1, 2}, crossbow, &record));
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_FLOAT_EQ(enemy->damage, 40.7f);
  EXPECT_EQ(enemy->hitPoint, (platform::Vector2{1, 2}));
  EXPECT_EQ(enemy->instigator, crossbow);
  EXPECT_EQ(enemy->part, game::BODYPART::NONE);
  EXPECT_EQ(enemy->record, &record);
  // A change on the crossbow reaches the next hit without a copy.
  record.effectType = WEAPON_EFFECT::FREEZE;
  game::DealDamage(enemy->gameObject(), 1, {}, crossbow, &record);
  EXPECT_EQ(enemy->applied, WEAPON_EFFECT::FREEZE);
}

TEST_F(DamageContractTest, ObjectsWithoutAReceiverAreSkipped) {
  platform::GameObject* wall = platform::GameObject::Create("Decoration");
  EXPECT_EQ(game::FindDamageReceiver(wall), nullptr);
  EXPECT_FALSE(game::DealDamage(wall, 10, {}, nullptr));
  // A null object is refused like one without a receiver.
  EXPECT_FALSE(game::DealDamage(nullptr, 10, {}, nullptr));
}

}  // namespace
