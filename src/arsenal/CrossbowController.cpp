#include "arsenal/CrossbowController.h"

#include "arsenal/ArrowProjectile.h"
#include "arsenal/BoostItemUI.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "audio/SoundManager.h"
#include "common/BattleStatus.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace game {

using platform::Vector2;

namespace {
bool ShootPointWorking() {
  CrossbowShootPointBtn* point = CrossbowShootPointBtn::Instance();
  return point && point->isWorking();
}
}  // namespace

SHOOTING_MODE CrossbowController::mode() const {
  return ShootPointWorking() ? SHOOTING_MODE::Manual : SHOOTING_MODE::Auto;
}

void CrossbowController::Start() {
  if (!crossBowAnimator) crossBowAnimator = GetComponent<platform::Animator>();
}

// The shoot point is asked first, then the last found target. On false, out is left untouched and
// the caller must not use it.
bool CrossbowController::AimPoint(Vector2& out) const {
  if (ShootPointWorking()) {
    out = CrossbowShootPointBtn::Instance()->forcePoint;
    return true;
  }
  if (target) {
    // The position is read afresh on each call, so between shots the bow follows a moving target
    // without searching again.
    out = target->transform()->position();
    return true;
  }
  return false;
}

void CrossbowController::Update() {
  if (!BattleStatus::IsPlaying()) return;
  Vector2 aim;
  if (AimPoint(aim)) transform()->SetUp(aim - Vector2(transform()->position()));
  Shoot();
}

// The time is recorded only after both gates pass, so a bow that has been waiting without a target
// fires in the first frame one appears. With a rate of 1 and the last shot at 10, time 11 still
// waits and 11.02 fires.
void CrossbowController::Shoot() {
  // Strictly more than one period: a frame exactly shootingRate later waits.
  if (!(platform::Time::timeAsDouble() - lastShootTime > shootingRate)) return;
  // The search runs whenever a shot is due, in manual mode as well.
  if (!CheckTarget() && !ShootPointWorking()) return;
  // Set before the arrow is fetched, so a failed fetch also uses up the period instead of being
  // retried every frame.
  lastShootTime = platform::Time::time();

  const platform::Transform* from = firePoint ? firePoint.get() : transform();
  // A boost in use is seen on the arrow it changes, and heard where it lands.
  const BoostItemUI* boost = BoostItemUI::Instance();
  const WEAPON_EFFECT boosted = boost ? boost->currentEffect : WEAPON_EFFECT::NORMAL;
  // inUse only picks the arrow's template. Init gets the boost and the weapon's effect separately,
  // so the hit can still tell them apart.
  const WEAPON_EFFECT inUse = boosted != WEAPON_EFFECT::NORMAL ? boosted : weaponEffect.effectType;
  platform::GameObject* arrow = SpawnSystemHelper::GetNextObject(GetArrow(inUse), Vector2(from->position()), true);
  if (!arrow) return;  // the pool said why
  Vector2 aim;
  // The aim is taken again because CheckTarget may have changed the target since Update turned the
  // bow. The direction is measured from the bow, not from firePoint, so the arrow flies parallel
  // to the bow's line of aim.
  if (AimPoint(aim)) arrow->transform()->SetUp(aim - Vector2(transform()->position()));
  const bool critical = platform::Random::Value() < kCriticalChance;
  // The arrow keeps the pointer to weaponEffect rather than a copy, so the record must remain
  // valid while arrows are in flight.
  if (auto* projectile = arrow->GetComponent<ArrowProjectile>())
    projectile->Init(damage, speed, critical, &weaponEffect, boosted);
  if (crossBowAnimator) crossBowAnimator->SetTrigger("shoot");
  SoundManager::PlaySfx(soundShoot, 1, SoundGroup::Shots);
}

platform::GameObject* FindNearestTarget(Vector2 here, float radius, int layerMask) {
  // Of equal distances the first in the cast's order stays, and nothing at 999 or beyond counts.
  const platform::RaycastHit2D hit = platform::Physics2D::NearestInCircle(here, radius, layerMask, 999);
  return hit ? hit.collider->gameObject() : nullptr;
}

bool CrossbowController::CheckTarget() {
  platform::GameObject* best = FindNearestTarget(transform()->position(), checkRadius, layerAsTarget);
  target = best;
  return best != nullptr;
}

const platform::Template* CrossbowController::GetArrow(WEAPON_EFFECT inUse) const {
  const platform::Template* kind = nullptr;
  switch (inUse) {
    case WEAPON_EFFECT::POISON: kind = poisonedArrow; break;
    case WEAPON_EFFECT::FREEZE: kind = freezeArrow; break;
    case WEAPON_EFFECT::LIGHTING: kind = lightningArrow; break;
    default: break;
  }
  // An effect without its own template, or one whose template is unset, falls back to the normal
  // arrow; the effect itself still travels through Init.
  return kind ? kind : normalArrow;
}

}  // namespace game
