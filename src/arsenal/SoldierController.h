#pragma once
// A hired soldier on the fortress: shoots pooled bullets on its own at the
// nearest enemy in range, strictly more than shootingRate apart, while the
// battle is playing. The bullet leaves 0.1 s after the shot animation starts,
// towards where the target is by then. Bought shop upgrades of its type add
// to its damage.
#include <vector>

#include "arsenal/UpgradedCharacterParameter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

class SoldierController : public platform::Component {
 public:
  static constexpr float kShotDelay = 0.1f;

  platform::Handle<UpgradedCharacterParameter> upgradedCharacterID;  // none: no shop upgrades
  int damage = 20;
  float shootingRate = 1;
  platform::Handle<platform::Transform> firePoint;  // the soldier itself when unset
  int layerAsTarget = 0;  // layer mask
  float checkRadius = 6;
  const platform::Template* bullet = nullptr;  // pooled projectile
  float bulletSpeed = 35;
  platform::AudioClipRef soundShowup;
  platform::AudioClipRef soundShoot;
  float soundShootVolume = 0.5f;
  float lastShootTime = -999;
  platform::Handle<platform::GameObject> target;
  platform::Handle<platform::Animator> anim;  // trigger "shoot", integer "angle"
  float angle = 0;    // aiming angle of the last shot, degrees from the right
  int extraDamage = 0;

  // The animation's "angle" for an aiming angle in degrees.
  static int AngleStep(float degrees);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool CheckTarget();
  platform::Routine ShootCo();
};

}  // namespace game
