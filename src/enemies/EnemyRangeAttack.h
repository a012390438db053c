#pragma once
// An enemy's shot: it looks straight down its own line from the muzzle and,
// when something on the target layers is within checkTargetDistance, fires a
// pooled bullet at most once every shootingRate seconds.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"

namespace game {

class EnemyRangeAttack : public platform::Component {
 public:
  int targetAsLayer = 0;  // layer mask the shooting line looks for
  platform::AudioClipRef soundShoot;
  float soundShootVolume = 0.5f;
  float bulletSpeed = 20;
  platform::Handle<platform::Transform> shootingPoint;  // the muzzle
  float damage = 30;
  float checkTargetDistance = 5;
  const platform::Template* bullet = nullptr;  // pooled; its root carries a Projectile
  float shootingRate = 1;
  float lastShoot = -999;

  // A target lies on the line straight down from the muzzle.
  bool CheckAttack() const;
  // Fires one bullet when the rate allows; true when it fired.
  bool Shoot();
  // The rate allows a shot now.
  bool AllowShot() const;

 protected:
  // A kept enemy's shot: none fired yet; the muzzle is the enemy's own part.
  bool Renew() override {
    lastShoot = -999;
    lineClear_ = {};
    return true;
  }
  void OnRevive() override { shootingPoint.Relink(); }

 private:
  // Where the line last found nothing (see EnemyMeleeAttack).
  mutable platform::ClearArea lineClear_;
};

}  // namespace game
