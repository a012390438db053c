/*
 * Turns the plain records of an enemy kind or a bullet kind into live components on a GameObject.
 * The builders copy numbers across as they are and resolve paths on the way: effects and bullets
 * through the template registry, sounds through the clip loader, with small helpers deciding what
 * an empty path becomes. An enemy gets its picture, collider and behaviour first, then the attack
 * and coin components its record holds. PooledTemplatesOf works from the same records and needs no
 * built object.
 */
#include "enemies/EnemyKindDef.h"

#include <algorithm>

#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/GiveCoinWhenDie.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"

namespace game {

using platform::GameObject;

namespace {

// An empty path gives null without a lookup, so an unset optional field never reaches the
// registry.
const platform::Template* Find(const std::string& path) {
  return path.empty() ? nullptr : platform::Templates::Find(path);
}

// Clips that fail to load are dropped, so the result holds no null but may be shorter than
// `paths`, or empty. Order is kept: if the second of three fails, the first and third end up at
// indexes 0 and 1.
std::vector<platform::AudioClipRef> Clips(const std::vector<std::string>& paths) {
  std::vector<platform::AudioClipRef> out;
  for (const std::string& p : paths)
    if (auto clip = platform::AudioClip::Load(p)) out.push_back(std::move(clip));
  return out;
}

platform::AudioClipRef Clip(const std::string& path) { return path.empty() ? nullptr : platform::AudioClip::Load(path); }

// Returns the renderer so a caller can adjust what is not a parameter: EffectOverlay raises the
// order within Units, BuildBulletKind replaces the layer.
platform::SpriteRenderer* AddSprite(GameObject& go, const std::string& sprite, platform::Vector2 size,
                                    platform::Color tint) {
  auto* r = go.AddComponent<platform::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->color = tint;
  r->sortingLayer = platform::SortingLayers::Units;
  return r;
}

// The visual an effect switches on, over the enemy's own picture.
GameObject* EffectOverlay(GameObject& enemy, const char* name, const char* sprite, const EnemyKindDef& def) {
  // A child of the enemy, so it moves with it. It shares the enemy's size and sorting layer, and
  // order 1 lifts it over the body.
  GameObject* fx = GameObject::Create(name, enemy.transform());
  AddSprite(*fx, sprite, def.size, platform::Color::White())->sortingOrder = 1;
  return fx;
}

}  // namespace

// Expects a bare object. Nothing here looks for components or children already present, so a
// second call on the same root would add another set.
void BuildEnemyKind(GameObject& go, const EnemyKindDef& def) {
  go.layer = def.layer;
  go.tag = "Enemy";
  AddSprite(go, def.sprite, def.size, platform::Color::White());
  go.AddComponent<platform::CircleCollider2D>(def.colliderRadius);
  if (!def.animator.empty()) go.AddComponent<platform::Animator>(def.animator);

  auto* e = go.AddComponent<SmartEnemyGrounded>();
  e->walkSpeed = def.walkSpeed;
  e->dieBehavior = def.dieBehavior;
  e->health = def.health;
  e->hitFX = Find(def.hitFX);
  e->disableFX = Find(def.disableFX);
  e->bloodPuddleFX = Find(def.bloodPuddleFX);
  // Effects that are not found are left out instead of stored as null, so the list can be walked
  // without a check, while the single effects above may be null.
  for (const std::string& fx : def.explosionFX)
    if (const platform::Template* t = Find(fx)) e->explosionFX.push_back(t);
  e->randomHitPoint = def.randomHitPoint;
  e->randomBloodPuddlePoint = def.randomBloodPuddlePoint;
  e->healthBarOffset = def.healthBarOffset;
  e->canBeFreeze = def.canBeFreeze;
  e->canBePoison = def.canBePoison;
  e->resistPoisonPercent = def.resistPoisonPercent;
  e->soundHit = Clips(def.soundHit);
  e->soundHitVol = def.soundHitVol;
  e->soundDie = Clips(def.soundDie);
  e->soundDieVol = def.soundDieVol;
  e->soundDieBlow = Clips(def.soundDieBlow);
  e->soundDieBlowVol = def.soundDieBlowVol;
  e->soundAggressive = Clips(def.soundAggressive);
  e->soundAggressiveVolume = def.soundAggressiveVolume;
  e->soundAggressiveDelayMin = def.soundAggressiveDelayMin;
  e->soundAggressiveDelayMax = def.soundAggressiveDelayMax;
  e->chanceToPlayAggressive = def.chanceToPlayAggressive;
  // All three overlays are built for each kind, whatever canBeFreeze and canBePoison say, so the
  // pointers are set on every enemy built here.
  e->freezeFX = EffectOverlay(go, "FreezeFX", "sprites/fx/frost_1", def);
  e->poisonFX = EffectOverlay(go, "PoisonFX", "sprites/fx/poison_1", def);
  e->lightningFX = EffectOverlay(go, "LightningFX", "sprites/fx/lightning_1", def);

  // The attacks are independent: a kind may have both, one or neither, and the component exists
  // only when its record does.
  if (def.melee) {
    const MeleeDef& m = *def.melee;
    auto* melee = go.AddComponent<EnemyMeleeAttack>();
    melee->targetLayer = m.targetLayer;
    melee->maxTargetPerHit = m.maxTargetPerHit;
    melee->checkPointOffset = m.checkPointOffset;
    melee->radiusCheck = m.radiusCheck;
    melee->dealDamage = m.dealDamage;
    melee->attackDamageDelay = m.attackDamageDelay;
    melee->criticalPercent = m.criticalPercent;
    melee->meleeRate = m.meleeRate;
    melee->soundAttacks = Clips(m.soundAttacks);
    melee->soundAttacksVol = m.soundAttacksVol;
  }
  if (def.range) {
    const RangeDef& r = *def.range;
    auto* range = go.AddComponent<EnemyRangeAttack>();
    range->targetAsLayer = r.targetAsLayer;
    range->soundShoot = Clip(r.soundShoot);
    range->soundShootVolume = r.soundShootVolume;
    range->bulletSpeed = r.bulletSpeed;
    // The muzzle is a child, so the shot's origin follows the enemy. Its position is local: the
    // default {0, -0.5} lies half a unit below the enemy's origin at scale 1. EnemyRangeAttack
    // neither sees a target nor fires without it.
    GameObject* muzzle = GameObject::Create("ShootingPoint", go.transform());
    muzzle->transform()->SetLocalPosition({r.shootingPoint.x, r.shootingPoint.y, 0});
    range->shootingPoint = muzzle->transform();
    range->damage = r.damage;
    range->checkTargetDistance = r.checkTargetDistance;
    range->bullet = Find(r.bullet);
    range->shootingRate = r.shootingRate;
  }
  if (def.coin) {
    auto* coin = go.AddComponent<GiveCoinWhenDie>();
    // Both bounds are passed on unchanged, and GiveCoin treats the upper one as exclusive: 5 and
    // 10 give 5 to 9.
    coin->chanceSpawnCoin = def.coin->chanceSpawnCoin;
    coin->coinGiveMin = def.coin->coinGiveMin;
    coin->coinGiveMax = def.coin->coinGiveMax;
  }
}

void BuildBulletKind(GameObject& go, const BulletKindDef& def) {
  go.layer = def.layer;
  AddSprite(go, def.sprite, def.size, platform::Color::White())->sortingLayer = platform::SortingLayers::Effects;
  // The circle is independent of the picture's size. By default it is 0.3 across, against a
  // picture 0.2 wide and 0.5 long.
  go.AddComponent<platform::CircleCollider2D>(def.radius);
  auto* b = go.AddComponent<SimpleProjectile>();
  b->LayerCollision = def.LayerCollision;
  b->Speed = def.Speed;
  b->Damage = def.Damage;
  b->timeToLive = def.timeToLive;
  b->DestroyEffect = Find(def.DestroyEffect);
  b->spawnGrenade = Find(def.spawnGrenade);
  b->soundHitEnemy = Clip(def.soundHitEnemy);
  b->soundHitEnemyVolume = def.soundHitEnemyVolume;
}

// Lists each path once, in the order first met, and skips empty ones: hitFX "A", no other single
// effect and explosionFX {"A", "B"} give {"A", "B"}.
std::vector<std::string> PooledTemplatesOf(const EnemyKindDef& def) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& p) {
    if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  add(def.hitFX);
  add(def.disableFX);
  add(def.bloodPuddleFX);
  for (const std::string& fx : def.explosionFX) add(fx);
  // Only the bullet's own path is added. The effect that bullet needs comes from the overload
  // below, so a full preload list takes both.
  if (def.range) add(def.range->bullet);
  return out;
}

std::vector<std::string> PooledTemplatesOf(const BulletKindDef& def) {
  std::vector<std::string> out;
  if (!def.DestroyEffect.empty()) out.push_back(def.DestroyEffect);
  return out;
}

}  // namespace game
