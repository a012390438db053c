#include "enemies/SimpleProjectile.h"

#include "audio/SoundManager.h"
#include "enemies/Enemy.h"
#include "enemies/IGrenadeInit.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

using platform::Vector2;

void SimpleProjectile::OnEnable() {
  Projectile::OnEnable();
  lifeLeft_ = timeToLive;
}

void SimpleProjectile::Update() {
  Projectile::Update();  // the hit test, before the move
  const float dt = platform::Time::deltaTime();
  lifeLeft_ -= dt;
  // A bullet that a hit has just ended does not end (and burst) a second time.
  if (lifeLeft_ <= 0 && gameObject()->activeSelf()) DestroyProjectile();
  const Vector2 dir = Direction();
  // Only the sideways part of the shooter's velocity carries over.
  transform()->Translate({(dir.x + InitialVelocity().x) * Speed * dt, dir.y * Speed * dt, 0}, true);
}

void SimpleProjectile::OnCollideTakeDamage(const platform::RaycastHit2D&, ICanTakeDamage* receiver) {
  receiver->TakeDamage(damageOfShot(), Vector2::Zero(), position2(), Owner(), BODYPART::NONE, weaponEffect,
                       WEAPON_EFFECT::NORMAL);
  // An enemy's shot landing is the enemy's sound; a soldier's is one more arrow hit.
  const platform::GameObject* owner = Owner();
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume,
                        owner && owner->GetComponent<Enemy>() ? SoundGroup::EnemyAttacks : SoundGroup::ArrowHits);
  DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const platform::RaycastHit2D&) { DestroyProjectile(); }

void SimpleProjectile::TakeDamage(float, Vector2, Vector2, platform::GameObject*, BODYPART, WeaponEffect*,
                                  WEAPON_EFFECT) {
  DestroyProjectile();
}

void SimpleProjectile::DestroyProjectile() {
  const Vector2 at = position2();
  if (DestroyEffect) SpawnSystemHelper::GetNextObject(DestroyEffect, at, true);
  if (spawnGrenade) {
    if (platform::GameObject* g = platform::Instantiate(spawnGrenade, {at.x, at.y, 0})) {
      if (auto* grenade = g->GetComponent<IGrenadeInit>()) grenade->Init(at, damageOfShot());
    }
  }
  gameObject()->SetActive(false);
}

}  // namespace game
