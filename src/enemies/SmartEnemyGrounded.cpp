#include "enemies/SmartEnemyGrounded.h"

#include <cmath>

#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/SpawnItemHelper.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace game {

using platform::Vector2;
using platform::Vector3;

void SmartEnemyGrounded::Start() {
  Enemy::Start();
  isPlaying_ = true;
  // Either attack and the item helper may be absent, so later code tests each handle before using
  // it.
  meleeAttack = GetComponent<EnemyMeleeAttack>();
  rangeAttack = GetComponent<EnemyRangeAttack>();
  if (meleeAttack && meleeAttack->MeleeObj) meleeAttack->MeleeObj->SetActive(true);
  spawnItem = GetComponent<SpawnItemHelper>();
}

bool SmartEnemyGrounded::Renew() {
  velocity = Vector3::Zero();
  allowCheckAttack = true;
  meleeAttack = {};
  rangeAttack = {};
  spawnItem = {};
  velocitySmoothing = 0;
  isDead_ = false;
  paramsAnimator_ = nullptr;
  paramsController_ = nullptr;
  speedParam_ = stunningParam_ = -1;
  return Enemy::Renew();
}

void SmartEnemyGrounded::Update() {
  Enemy::Update();
  if (platform::Animator* a = animator()) {
    if (a != paramsAnimator_ || a->controller() != paramsController_ || !paramsController_) {
      paramsAnimator_ = a;
      paramsController_ = a->controller();
      speedParam_ = a->ParameterIndex("speed", platform::AnimatorParameterType::Float, "SetFloat");
      stunningParam_ = a->ParameterIndex("isStunning", platform::AnimatorParameterType::Bool, "SetBool");
    }
    a->SetFloatAt(speedParam_, std::fabs(velocity.y));
    a->SetBoolAt(stunningParam_, isStunning);
  }
  if (enemyState != ENEMYSTATE::WALK) velocity = Vector3::Zero();
}

void SmartEnemyGrounded::LateUpdate() {
  if (!isPlaying_) {
    velocity = Vector3::Zero();
    return;
  }
  const bool frozen = enemyEffect == ENEMYEFFECT::FREEZE;
  const float targetSpeed = enemyState == ENEMYSTATE::WALK && !frozen && !isStunning ? moveSpeed : 0.0f;
  velocity.x = 0;
  velocity.y = platform::Mathf::SmoothDamp(velocity.y, targetSpeed, velocitySmoothing, kSpeedSmoothTime);
  // A standing enemy leaves its transform alone: a step of nothing would only
  // work its place out again and mark it moved, so everything that asks where
  // it is (its own attack checks, its health bar, the searches) would work it
  // out again too.
  if (const float step = -velocity.y * platform::Time::deltaTime(); step != 0)
    transform()->Translate({0, step, 0});
  if (allowCheckAttack && !frozen) CheckAttack();  // a stunned enemy may still strike
}

void SmartEnemyGrounded::CheckAttack() {
  if (EnemyMeleeAttack* melee = meleeAttack.get(); melee && melee->AllowAction()) {
    if (melee->CheckPlayer()) {
      SetEnemyState(ENEMYSTATE::ATTACK);
      AnimSetTrigger("melee");
      melee->Check4Hit();
    } else if (enemyState == ENEMYSTATE::ATTACK) {
      SetEnemyState(ENEMYSTATE::WALK);
    }
  }
  if (EnemyRangeAttack* range = rangeAttack.get()) {
    // Standing to shoot while the gun reloads, the line check could change
    // nothing: the enemy stands already and no shot can go. Most of a firing
    // line is there most of the time.
    const bool couldChange = enemyState != ENEMYSTATE::ATTACK || range->AllowShot();
    if (couldChange && range->CheckAttack()) {
      SetEnemyState(ENEMYSTATE::ATTACK);
      if (range->Shoot()) AnimSetTrigger("shoot");
    }
  }
}

void SmartEnemyGrounded::Hit(Vector2 force, bool pushBack, bool, bool) {
  if (!isPlaying_ || isStunning) return;
  Enemy::Hit(force, pushBack, false, false);
  // A hit that killed the enemy ends here, so the corpse plays no hit reaction and drops no hit
  // item.
  if (isDead_) return;
  AnimSetTrigger("hit");
  if (SpawnItemHelper* item = spawnItem.get(); item && item->spawnWhenHit) item->Spawn();
  if (pushBack) velocity = {force.x, force.y, 0};
}

void SmartEnemyGrounded::KnockBack(Vector2 force, float) { velocity = {force.x, force.y, 0}; }

void SmartEnemyGrounded::Stun(float time) { StartCoroutine(StunCo(time)); }

platform::Routine SmartEnemyGrounded::StunCo(float time) {
  AnimSetTrigger("stun");
  isStunning = true;
  co_await platform::WaitForSeconds(time);
  isStunning = false;
}

// Starts no timer, unlike Stun: the flag stays set until something clears it.
void SmartEnemyGrounded::StunManuallyOn() {
  AnimSetTrigger("stun");
  isStunning = true;
}

void SmartEnemyGrounded::StunManuallyOff() { isStunning = false; }

void SmartEnemyGrounded::Die() {
  if (isDead_) return;
  Enemy::Die();
  isDead_ = true;
  CancelInvoke();
  // A swing under way dies with the enemy.
  if (EnemyMeleeAttack* melee = meleeAttack.get()) melee->StopAllCoroutines();
  // No weapon can touch the corpse.
  for (const auto& c : gameObject()->components())
    if (auto* collider = dynamic_cast<platform::Collider2D*>(c.get()); collider && collider->alive())
      collider->SetEnabled(false);
  if (SpawnItemHelper* item = spawnItem.get(); item && item->spawnWhenDie) item->Spawn();
  AnimSetBool("isDead", true);
  if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
    Vanish();
    return;
  }
  StopAllCoroutines();
  const platform::Animator* a = animator();
  const float clip = a ? a->ClipLength("Die") : 0.0f;
  StartCoroutine(DisappearCo(clip + kCorpseSeconds));
}

platform::Routine SmartEnemyGrounded::DisappearCo(float delay) {
  co_await platform::WaitForSeconds(delay);
  if (disableFX) {
    platform::Vector3 at = spawnDisableFX ? spawnDisableFX->position() : transform()->position();
    SpawnSystemHelper::GetNextObject(disableFX, Vector2{at.x, at.y}, true);
  }
  Vanish();
}

void SmartEnemyGrounded::Vanish() {
  // Nobody sees a dead enemy again: it switches off now and leaves the scene a
  // little later, so a long battle keeps no corpses. Until then a shot that was
  // aimed at it still finds the place where it lay.
  platform::Destroy(gameObject(), kLeaveDelay);
  gameObject()->SetActive(false);
}

}  // namespace game
