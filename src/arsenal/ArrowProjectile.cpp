/*
 * Flies a pooled arrow, passes its damage to what it meets and switches it off again. Init arms it
 * for one flight; each Update then runs the base class's hit test, moves the arrow and counts down
 * its life. The collision handlers first ask FirstMeeting whether the object is new to this
 * flight, then act and start the removal routine. A flight ends either through that routine, with
 * effects, or through the lifetime, without them.
 */
#include "arsenal/ArrowProjectile.h"

#include "audio/SoundManager.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "localisation/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

using platform::Vector2;

void ArrowProjectile::Init(int damage, float arrowSpeed, bool isCritical, WeaponEffect* effect, WEAPON_EFFECT forced) {
  // A copy the pool hands out while it is still flying starts over as a new arrow.
  StopAllCoroutines();
  timeToLiveCounter = timeToLive;
  lastPosition = position2();
  metCount_ = 0;
  arrowEffect = effect;
  forceEffect = forced;
  // The roll is made once per flight, so all receivers get the same number. For example, 30 with a
  // roll of 0.95 is 28.5, stored as 28.
  Damage = static_cast<int>(static_cast<float>(damage) * platform::Random::Range(0.9f, 1.1f));
  criticalDamage = isCritical;
  speed = arrowSpeed;
}

void ArrowProjectile::OnEnable() {
  Projectile::OnEnable();
  // This covers a copy that is switched on without Init. Init repeats the reset because a copy
  // that is already active gets no new OnEnable.
  timeToLiveCounter = timeToLive;
  metCount_ = 0;
}

bool ArrowProjectile::FirstMeeting(platform::GameObject* go) {
  // A hit without an object cannot be remembered, so it counts as new each time.
  if (!go) return true;
  for (size_t k = 0; k < metCount_; ++k)
    if (met_[k] == go) return false;
  // Once kMemory objects are stored, a further one still counts as new but is not recorded, so it
  // can be hit again in a later frame. Entries from metCount_ onwards are leftovers and are not
  // read.
  if (metCount_ < kMemory) met_[metCount_++] = go;
  return true;
}

void ArrowProjectile::Update() {
  Projectile::Update();  // the hit test, before the move
  // The hit test can leave the arrow switched off, and then it must neither move nor age.
  if (!gameObject()->activeInHierarchy()) return;
  const float dt = platform::Time::deltaTime();
  const Vector2 up = transform()->up();
  transform()->Translate({up.x * speed * dt, up.y * speed * dt, 0}, true);
  timeToLiveCounter -= dt;
  if (!(timeToLiveCounter > 0)) gameObject()->SetActive(false);  // back to the pool, no effect, no sound
}

void ArrowProjectile::OnCollideTakeDamage(const platform::RaycastHit2D& hit, ICanTakeDamage* receiver) {
  if (!FirstMeeting(hit.gameObject)) return;
  if (criticalDamage) {
    const platform::Vector3 at = hit.gameObject ? hit.gameObject->transform()->position() : transform()->position();
    FloatingTextManager::Show(Tr("暴击!", "CRIT!"), {0, 1}, platform::Color::Yellow(), at, kCritFontSize);
  }
  // The hit carries no push, but it hands over both the crossbow's own effect and the forced one,
  // leaving the receiver to weigh them.
  receiver->TakeDamage(static_cast<float>(Damage), Vector2::Zero(), position2(), Owner(), BODYPART::NONE, arrowEffect,
                       forceEffect);
  // A boosted arrow's hit has its own voices: the plain arrows never drown it.
  const WEAPON_EFFECT carried = forceEffect != WEAPON_EFFECT::NORMAL ? forceEffect
                                : arrowEffect                       ? arrowEffect->effectType
                                                                    : WEAPON_EFFECT::NORMAL;
  // The forced effect outranks the crossbow's own, yet either one selects the Boost group: a
  // poison crossbow with no boost running uses it too.
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume,
                        carried == WEAPON_EFFECT::NORMAL ? SoundGroup::ArrowHits : SoundGroup::Boost);
  DestroyProjectile(0);
}

void ArrowProjectile::OnCollideTakeDamageBodyPart(const platform::RaycastHit2D& hit, ICanTakeDamage* receiver) {
  if (!FirstMeeting(hit.gameObject)) return;
  // Unlike the plain hit, this one passes on the arrow's force and no weapon effect, and it plays
  // no sound and shows no critical text.
  receiver->TakeDamage(static_cast<float>(Damage), force, position2(), Owner(), BODYPART::NONE, nullptr,
                       WEAPON_EFFECT::NORMAL);
  DestroyProjectile(0);
}

void ArrowProjectile::OnCollideOther(const platform::RaycastHit2D& hit) {
  if (!FirstMeeting(hit.gameObject)) return;
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume, SoundGroup::ArrowHits);
  // Update goes on counting the lifetime during this delay, so whichever runs out first takes the
  // arrow off.
  DestroyProjectile(kHitNothingDelay);
}

void ArrowProjectile::TakeDamage(float, Vector2, Vector2, platform::GameObject*, BODYPART, WeaponEffect*,
                                 WEAPON_EFFECT) {
  DestroyProjectile(0);
}

void ArrowProjectile::DestroyProjectile(float delay) {
  if (gameObject()->activeInHierarchy()) StartCoroutine(DestroyProjectileCo(delay));
}

platform::Routine ArrowProjectile::DestroyProjectileCo(float delay) {
  if (delay > 0)
    co_await platform::WaitForSeconds(delay);
  else
    co_await platform::NextFrame();
  // The position is read after the wait because the arrow keeps moving meanwhile; the effects
  // belong where it is now.
  const Vector2 at = position2();
  if (DestroyEffect) SpawnSystemHelper::GetNextObject(DestroyEffect, at, true);
  if (Explosion && ExplosionObj) platform::Instantiate(ExplosionObj, {at.x, at.y, 0});
  // This comes last, since a switched-off arrow is free for the pool to hand out again.
  gameObject()->SetActive(false);
}

}  // namespace game
