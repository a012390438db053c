#pragma once
// The walking enemy: walks down its own local -y axis towards the fortress,
// stops to strike or shoot when a target is in reach, reacts to stuns and
// pushes, and after death lies for the "Die" clip plus two seconds before its
// object switches off (at once for DESTROY and blown-up enemies).
#include "enemies/Enemy.h"
#include "platform/core/Math.h"

namespace game {

class EnemyMeleeAttack;
class EnemyRangeAttack;
class SpawnItemHelper;

class SmartEnemyGrounded : public Enemy {
 public:
  static constexpr float kSpeedSmoothTime = 0.1f;
  static constexpr float kCorpseSeconds = 2;  // after the "Die" clip
  static constexpr float kLeaveDelay = 1;      // from switching off to leaving the scene

  platform::Vector3 velocity;  // only y drives walking
  bool allowCheckAttack = true;
  platform::Handle<EnemyMeleeAttack> meleeAttack;
  platform::Handle<EnemyRangeAttack> rangeAttack;
  platform::Handle<SpawnItemHelper> spawnItem;
  float velocitySmoothing = 0;

  bool isDead() const { return isDead_; }

  void SetForce(float x, float y) { velocity = {x, y, 0}; }
  void Hit(platform::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
  void KnockBack(platform::Vector2 force, float stunningTime) override;
  void Die() override;
  void Stun(float time) override;
  void StunManuallyOn() override;
  void StunManuallyOff() override;

 protected:
  void Start() override;
  void Update() override;
  // After every enemy's Update: smoothing, the step and the attack choice.
  void LateUpdate() override;
  virtual void CheckAttack();
  bool Renew() override;

 private:
  platform::Routine StunCo(float time);
  platform::Routine DisappearCo(float delay);
  // Switches the dead enemy off; it leaves the scene kLeaveDelay seconds later.
  void Vanish();

  bool isDead_ = false;
  // "speed" and "isStunning" go to the animator every frame, by index; found
  // again when the animator or its controller is another.
  const platform::Animator* paramsAnimator_ = nullptr;
  const platform::AnimatorController* paramsController_ = nullptr;
  int speedParam_ = -1;
  int stunningParam_ = -1;
};

}  // namespace game
