#pragma once
// An enemy's close strike. The walking enemy asks whether a target is in reach
// and, when the cooldown allows, starts a swing; the swing lands
// attackDamageDelay seconds later on whatever stands in a circle 20 % larger
// than the reach check, so a target at the very edge of reach is struck.
#include <optional>
#include <vector>

#include "common/WeaponEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

class EnemyMeleeAttack : public platform::Component {
 public:
  static constexpr float kLandingScale = 1.2f;

  int targetLayer = 0;  // layer mask of what can be struck
  int maxTargetPerHit = 1;
  platform::Vector2 checkPointOffset{0, -1};
  float radiusCheck = 1;
  float dealDamage = 20;
  float attackDamageDelay = 0.5f;
  int criticalPercent = 10;
  float meleeRate = 1;
  float lastShoot = -999;  // game time the last swing started
  platform::Handle<platform::GameObject> MeleeObj;  // optional weapon picture
  std::vector<platform::AudioClipRef> soundAttacks;
  float soundAttacksVol = 0.5f;
  std::optional<WeaponEffect> hasWeaponEffect;  // passed with every strike when set

  // The cooldown since the last swing has passed (strictly).
  bool AllowAction() const;
  // Something on targetLayer is within reach.
  bool CheckPlayer() const;
  // Starts one swing.
  void Check4Hit();

  platform::Vector2 checkPoint() const;

 protected:
  // A kept enemy's strike: no swing yet. MeleeObj is the enemy's own picture.
  bool Renew() override {
    lastShoot = -999;
    reachClear_ = {};
    return true;
  }
  void OnRevive() override { MeleeObj.Relink(); }

 private:
  platform::Routine StrikeCo();
  // Where the reach last found nothing, so a walk towards the wall asks the
  // physics again only every unit or so (the answer is the same).
  mutable platform::ClearArea reachClear_;
};

}  // namespace game
