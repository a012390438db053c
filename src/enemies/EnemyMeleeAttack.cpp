/*
 * Decides whether an enemy may swing, looks for a target in a circle around an offset point, and
 * lands the blow after a delay. The caller asks AllowAction and CheckPlayer before Check4Hit,
 * which tests neither itself. StrikeCo then searches again, so whoever stands there when the blow
 * lands is hit, not whoever set it off.
 */
#include "enemies/EnemyMeleeAttack.h"

#include "audio/SoundManager.h"
#include "common/ICanTakeDamage.h"
#include "enemies/FloatingTextManager.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace game {

using platform::Vector2;

bool EnemyMeleeAttack::AllowAction() const { return platform::Time::time() - lastShoot > meleeRate; }

Vector2 EnemyMeleeAttack::checkPoint() const {
  platform::Vector3 p = transform()->position();
  return Vector2{p.x, p.y} + checkPointOffset;
}

bool EnemyMeleeAttack::CheckPlayer() const {
  return platform::Physics2D::OverlapCircleAny(checkPoint(), radiusCheck, targetLayer, reachClear_);
}

void EnemyMeleeAttack::Check4Hit() { StartCoroutine(StrikeCo()); }

platform::Routine EnemyMeleeAttack::StrikeCo() {
  // Stamped before the delay, so the cooldown runs from the start of the swing: with the defaults,
  // the next may begin about half a second after the blow.
  lastShoot = platform::Time::time();
  co_await platform::WaitForSeconds(attackDamageDelay);
  const char* critical = Tr("暴击!", "CRIT!");
  {
    platform::HitBuffer hits;  // given back before the wait below
    const int n = platform::Physics2D::CircleCastNonAlloc(checkPoint(), radiusCheck * kLandingScale, Vector2::Zero(),
                                                          hits.hits(), 0, targetLayer);
    WeaponEffect* effect = hasWeaponEffect ? &*hasWeaponEffect : nullptr;
    int struck = 0;
    // Colliders without a damage receiver do not use up maxTargetPerHit.
    for (int i = 0; i < n && struck < maxTargetPerHit; ++i) {
      const platform::RaycastHit2D& hit = hits[static_cast<size_t>(i)];
      if (ICanTakeDamage* receiver = FindDamageReceiver(hit.gameObject)) {
        // The spread is cut to whole points towards zero: at dealDamage 20 a roll of 0.07 gives
        // 1.4, so 21 damage, or 42 when critical.
        float damage =
            dealDamage + static_cast<float>(static_cast<int>(platform::Random::Range(-0.1f, 0.1f) * dealDamage));
        if (platform::Random::Range(0, 100) < criticalPercent) {
          platform::Vector3 at = hit.gameObject->transform()->position();
          FloatingTextManager::Show(critical, {0, 1}, platform::Color::Red(), {at.x, at.y}, 30);
          damage *= 2;
        }
        receiver->TakeDamage(damage, Vector2::Zero(), hit.point, gameObject(), BODYPART::NONE, effect,
                             WEAPON_EFFECT::NORMAL);
        ++struck;
      }
      SoundManager::PlaySfx(soundAttacks, soundAttacksVol, SoundGroup::EnemyAttacks);
    }
    if (struck > 0) SoundManager::WallStruck();  // the blow lands: heard on the wall, not only the swing
  }
  co_await platform::WaitForSeconds(1);
}

}  // namespace game
