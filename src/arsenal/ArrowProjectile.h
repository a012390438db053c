#pragma once
// A crossbow arrow. It flies straight along its own up axis and is not
// stopped by a hit: it hands its damage to every receiver its hit test reports
// until its removal routine (started by the first hit) takes it off the field,
// or its lifetime runs out. Each object it meets counts once per flight: an
// arrow still inside an enemy in the next frame does not hurt it again, and one
// crossing a wall knocks once. A critical arrow only shows "CRIT!"; it does no
// extra damage.
#include <array>

#include "common/ICanTakeDamage.h"
#include "common/WeaponEffect.h"
#include "enemies/Projectile.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

class ArrowProjectile : public Projectile, public ICanTakeDamage {
 public:
  static constexpr int kCritFontSize = 30;
  static constexpr float kHitNothingDelay = 3;  // an arrow in a wall stays a moment

  int Damage = 30;
  const platform::Template* DestroyEffect = nullptr;  // pooled, shown where the arrow ends
  float timeToLive = 3;
  platform::AudioClipRef soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  platform::AudioClipRef soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  const platform::Template* ExplosionObj = nullptr;  // made new where the arrow ends when Explosion is set
  float timeToLiveCounter = 3;
  bool criticalDamage = false;
  WeaponEffect* arrowEffect = nullptr;  // the crossbow's record
  WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NORMAL;  // the boost running when it was shot
  float speed = 1;

  // Damage is `damage` × [0.9, 1.1], cut to a whole number.
  void Init(int damage, float arrowSpeed, bool isCritical, WeaponEffect* effect, WEAPON_EFFECT forced);

  // Hit by anything: the arrow goes, quietly.
  void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint, platform::GameObject* instigator,
                  BODYPART bodyPart, WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;

  // Waits `delay` seconds of game time (0 still waits for the next frame),
  // then shows the end effect and switches the arrow off.
  void DestroyProjectile(float delay);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnCollideTakeDamage(const platform::RaycastHit2D& hit, ICanTakeDamage* receiver) override;
  void OnCollideTakeDamageBodyPart(const platform::RaycastHit2D& hit, ICanTakeDamage* receiver) override;
  void OnCollideOther(const platform::RaycastHit2D& hit) override;

 private:
  platform::Routine DestroyProjectileCo(float delay);
  // True the first time this flight meets `go` (remembered from then on).
  bool FirstMeeting(platform::GameObject* go);

  static constexpr size_t kMemory = 8;  // objects remembered per flight; more are rare
  std::array<platform::Handle<platform::GameObject>, kMemory> met_;
  size_t metCount_ = 0;
};

}  // namespace game
