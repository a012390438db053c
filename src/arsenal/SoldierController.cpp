/*
 * Runs a soldier's shooting loop: while the battle plays, Update waits out the period, looks for a
 * target and starts a shot coroutine. The coroutine plays the animation and sound, waits briefly,
 * then aims a pooled bullet afresh and launches it.
 */
#include "arsenal/SoldierController.h"

#include <cmath>

#include "arsenal/CrossbowController.h"
#include "audio/SoundManager.h"
#include "common/BattleStatus.h"
#include "enemies/Projectile.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/DetMath.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

using platform::Vector2;
using platform::Vector3;

int SoldierController::AngleStep(float degrees) {
  // Each bound belongs to the next step: 44 gives 30, 45 gives 60, and 175 or more gives 0.
  if (degrees < 45) return 30;
  if (degrees < 80) return 60;
  if (degrees < 110) return 90;
  if (degrees < 145) return 120;
  if (degrees < 175) return 160;
  return 0;
}

void SoldierController::Start() {
  SoundManager::PlaySfx(soundShowup);
  if (!anim) anim = GetComponent<platform::Animator>();
  if (upgradedCharacterID) extraDamage = upgradedCharacterID->UpgradeRangeDamage();
}

bool SoldierController::CheckTarget() {
  platform::GameObject* best = FindNearestTarget(transform()->position(), checkRadius, layerAsTarget);
  target = best;
  return best != nullptr;
}

void SoldierController::Update() {
  if (!BattleStatus::IsPlaying()) return;
  // The period is tested first, so no search runs between shots. A failed search leaves
  // lastShootTime alone, so the next frame tries again.
  if (platform::Time::timeAsDouble() - lastShootTime > shootingRate && CheckTarget()) StartCoroutine(ShootCo());
}

platform::Routine SoldierController::ShootCo() {
  // Stamped before the delay, so the period runs from the start of the animation, not from the
  // bullet's launch.
  lastShootTime = platform::Time::time();
  if (anim) anim->SetTrigger("shoot");
  Vector3 aimAt = target ? target->transform()->position() : transform()->position();
  angle = platform::Mathf::Angle({1, 0}, Vector2(aimAt) - Vector2(transform()->position()));
  if (anim) anim->SetInteger("angle", AngleStep(angle));
  SoundManager::PlaySfx(soundShoot, soundShootVolume, SoundGroup::Shots);

  co_await platform::WaitForSeconds(kShotDelay);

  // Where the target is now; one that left the field meanwhile keeps its last place.
  if (target) aimAt = target->transform()->position();
  // Fetched inactive, so position, rotation and damage are set before it is switched on below.
  platform::GameObject* shot = SpawnSystemHelper::GetNextObject(bullet, false);
  if (!shot) co_return;  // the pool said why
  const platform::Transform* from = firePoint ? firePoint.get() : transform();
  const Vector3 muzzle = from->position();
  shot->transform()->SetPosition(muzzle);
  const Vector3 toTarget = aimAt - muzzle;
  // A target exactly at the muzzle gives no direction, so the bullet keeps the rotation it had.
  if (toTarget.x != 0 || toTarget.y != 0)
    shot->transform()->SetEulerZ(platform::DetMath::Atan2(toTarget.y, toTarget.x) * platform::kRad2Deg);
  const Vector3 dir = toTarget.Normalized();
  // With damage 20 and 5 extra, the roll lands between 22.5 and 27.5.
  const float shotDamage = platform::Random::Range(0.9f, 1.1f) * static_cast<float>(damage + extraDamage);
  if (auto* projectile = shot->GetComponent<Projectile>())
    projectile->Initialize(gameObject(), {dir.x, dir.y}, Vector2::Zero(), bulletSpeed, false, shotDamage, 0,
                           Vector2::Zero(), nullptr);
  shot->SetActive(true);
}

}  // namespace game
