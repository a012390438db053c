#pragma once
// The tunable numbers of one kind of enemy and of one kind of enemy bullet, as
// the designers write them in assets/data/enemies.json. Plain records: they are
// checked once when the file is read, then every template copy is built from
// them. Template and layer names are already resolved where the loader checks
// them; effect templates are looked up again when a copy is built.
#include <optional>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

struct MeleeDef {
  int targetLayer = 0;  // mask
  int maxTargetPerHit = 1;
  platform::Vector2 checkPointOffset{0, -1};
  float radiusCheck = 1;
  float dealDamage = 20;
  float attackDamageDelay = 0.5f;
  int criticalPercent = 10;
  float meleeRate = 1;
  std::vector<std::string> soundAttacks;
  float soundAttacksVol = 0.5f;
};

struct RangeDef {
  int targetAsLayer = 0;  // mask
  std::string soundShoot;
  float soundShootVolume = 0.5f;
  float bulletSpeed = 20;
  platform::Vector2 shootingPoint{0, -0.5f};  // the muzzle, relative to the enemy
  float damage = 30;
  float checkTargetDistance = 5;
  std::string bullet;  // a bullet kind's path
  float shootingRate = 1;
};

struct CoinDropDef {
  float chanceSpawnCoin = 0.35f;
  int coinGiveMin = 5;
  int coinGiveMax = 10;
};

struct EnemyKindDef {
  std::string path;  // the template's resource path, e.g. "Enemies/Walker"
  std::string sprite;
  platform::Vector2 size{1, 1};
  std::string animator;  // controller resource path, optional
  int layer = 0;
  float colliderRadius = 0.5f;

  float walkSpeed = 3;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  int health = 100;
  std::string hitFX, disableFX, bloodPuddleFX;
  std::vector<std::string> explosionFX;
  platform::Vector2 randomHitPoint{0.2f, 0.2f};
  platform::Vector2 randomBloodPuddlePoint{0.5f, 0.25f};
  platform::Vector2 healthBarOffset{0, 1.5f};
  bool canBeFreeze = true;
  bool canBePoison = true;
  float resistPoisonPercent = 10;
  std::vector<std::string> soundHit, soundDie, soundDieBlow, soundAggressive;
  float soundHitVol = 0.5f, soundDieVol = 0.5f, soundDieBlowVol = 0.5f, soundAggressiveVolume = 0.5f;
  float soundAggressiveDelayMin = 2, soundAggressiveDelayMax = 8;
  float chanceToPlayAggressive = 0.5f;

  std::optional<MeleeDef> melee;
  std::optional<RangeDef> range;
  std::optional<CoinDropDef> coin;
};

struct BulletKindDef {
  std::string path;  // e.g. "Bullets/EnemyArrow"
  std::string sprite;
  platform::Vector2 size{0.2f, 0.5f};
  int layer = 0;
  float radius = 0.15f;
  int LayerCollision = 0;  // mask
  float Speed = 3;
  int Damage = 30;
  float timeToLive = 3;
  std::string DestroyEffect;  // pooled effect, optional
  std::string spawnGrenade;   // grenade template, optional; skipped while none is registered
  std::string soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
};

// Builds one enemy of the kind into `go` (a template's root).
void BuildEnemyKind(platform::GameObject& go, const EnemyKindDef& def);
void BuildBulletKind(platform::GameObject& go, const BulletKindDef& def);
// The pooled templates a battle with this kind must preload (bullets, effects).
std::vector<std::string> PooledTemplatesOf(const EnemyKindDef& def);
std::vector<std::string> PooledTemplatesOf(const BulletKindDef& def);

}  // namespace game
