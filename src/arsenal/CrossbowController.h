#pragma once
// The crossbow on the fortress: the player's main weapon. It shoots on its own
// at the nearest enemy within checkRadius, or, while the shoot point is
// working, at the touched point. Shots are strictly more than shootingRate
// apart; the first shot of a battle goes at once. Every arrow comes from the
// pool with its own damage roll, a one-in-five critical label, the crossbow's
// effect record and the boost that runs when it is shot.
#include <vector>

#include "common/WeaponEffect.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

enum class SHOOTING_MODE { Manual = 0, Auto = 1 };

// The target search of the crossbow and the soldiers: every collider object on
// `layerMask` within `radius` of `here`, the nearest by the distance of its
// body (else its collider) wins; of equal distances the first the query
// returns stays. None when nothing is in range.
platform::GameObject* FindNearestTarget(platform::Vector2 here, float radius, int layerMask);

class CrossbowController : public platform::Component {
 public:
  static constexpr float kCriticalChance = 0.2f;

  float speed = 20;        // arrow speed
  int damage = 20;         // before the ±10 % roll
  float shootingRate = 1;  // seconds between shots, a period
  platform::Handle<platform::Transform> firePoint;  // where arrows appear; the crossbow itself when unset
  int layerAsTarget = 0;   // layer mask of the target search
  float checkRadius = 6;
  WeaponEffect weaponEffect;  // shared by every arrow, never copied
  platform::AudioClipRef soundShoot;
  const platform::Template* normalArrow = nullptr;
  const platform::Template* freezeArrow = nullptr;
  const platform::Template* lightningArrow = nullptr;
  const platform::Template* poisonedArrow = nullptr;
  float lastShootTime = -999;  // game time of the last shot
  platform::Handle<platform::GameObject> target;
  platform::Handle<platform::Animator> crossBowAnimator;  // the one on this object when unset

  // Read from the shoot point each time: manual while it works.
  SHOOTING_MODE mode() const;

  // The nearest collider object on the target layers within checkRadius; of
  // equal distances the first the query returns. Sets `target`.
  bool CheckTarget();
  // The arrow template for the crossbow's own effect (a boost never changes it).
  // The arrow of the effect in use: a running boost's, else the crossbow's own;
  // the plain arrow when that kind has no template.
  const platform::Template* GetArrow(WEAPON_EFFECT inUse) const;
  // One shot if the period has passed and there is something to shoot at.
  void Shoot();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The point to aim at now; false when there is none.
  bool AimPoint(platform::Vector2& out) const;

};

}  // namespace game
