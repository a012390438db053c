/*
 * Looks for a target straight below the muzzle and fires a pooled bullet down that line.
 * CheckAttack only looks and Shoot only minds the rate, so the caller must check for a target
 * first.
 */
#include "enemies/EnemyRangeAttack.h"

#include "audio/SoundManager.h"
#include "enemies/Projectile.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace game {

using platform::Vector2;

bool EnemyRangeAttack::CheckAttack() const {
  if (!shootingPoint) return false;
  platform::Vector3 muzzle = shootingPoint->position();
  return platform::Physics2D::RaycastAny({muzzle.x, muzzle.y}, Vector2::Down(), checkTargetDistance, targetAsLayer,
                                         lineClear_);
}

bool EnemyRangeAttack::AllowShot() const { return platform::Time::time() - lastShoot > shootingRate; }

bool EnemyRangeAttack::Shoot() {
  if (!AllowShot()) return false;
  // Stamped before the muzzle and pool checks, so an attempt that yields no bullet also waits out
  // shootingRate.
  lastShoot = platform::Time::time();
  SoundManager::PlaySfx(soundShoot, soundShootVolume, SoundGroup::EnemyAttacks);
  if (!shootingPoint) return false;
  platform::GameObject* go = SpawnSystemHelper::GetNextObject(bullet, false);
  if (!go) return false;  // the pool said why
  platform::Vector3 muzzle = shootingPoint->position();
  go->transform()->SetPosition({muzzle.x, muzzle.y, 0});
  go->transform()->SetEulerZ(-90);  // its right axis points down the line
  if (auto* p = go->GetComponent<Projectile>())
    p->Initialize(gameObject(), Vector2::Down(), Vector2::Zero(), bulletSpeed, false,
                  damage * platform::Random::Range(0.9f, 1.1f), 0, Vector2::Zero(), nullptr);
  // Switched on last: Projectile::OnEnable takes the start of the hit-test path from the current
  // position, which must already be the muzzle.
  go->SetActive(true);
  return true;
}

}  // namespace game
