#pragma once
// The plain bullet: flies straight, damages the first damage receiver it meets
// and ends; it also ends on any other collider of its layers, when it is hit
// itself, or when its lifetime runs out. Where it ends it may show an effect
// and burst into a grenade.
#include "common/ICanTakeDamage.h"
#include "enemies/Projectile.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

namespace game {

class SimpleProjectile : public Projectile, public ICanTakeDamage {
 public:
  int Damage = 30;  // when NewDamage is 0
  const platform::Template* DestroyEffect = nullptr;  // pooled, optional
  float timeToLive = 3;
  platform::AudioClipRef soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  // A grenade template (its root implements IGrenadeInit); none: no burst.
  const platform::Template* spawnGrenade = nullptr;

  float timeToLiveCounter() const { return lifeLeft_; }

  void DestroyProjectile();

  // Any hit ends the bullet.
  void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint, platform::GameObject* instigator,
                  BODYPART bodyPart, WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnCollideTakeDamage(const platform::RaycastHit2D& hit, ICanTakeDamage* receiver) override;
  void OnCollideOther(const platform::RaycastHit2D& hit) override;

 private:
  float damageOfShot() const { return NewDamage() != 0 ? NewDamage() : static_cast<float>(Damage); }
  float lifeLeft_ = 3;
};

}  // namespace game
