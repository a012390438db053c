/*
 * Moves a thrown weapon to its target and, for the grenade, deals the blast on arrival. Update
 * calls FlyTowards until it reports arrival, then Explode runs once and retires the object. The
 * flight and retirement functions keep no state of their own, so the flame bottle uses them too.
 */
#include "arsenal/Grenade.h"

#include "audio/SoundManager.h"
#include "common/ICanTakeDamage.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace game {

using platform::Vector2;

namespace {
constexpr float kArriveDistance = 0.1f;
constexpr float kNoTarget = 1e-10f;  // squared length of a target that was never set
}  // namespace

bool FlyTowards(platform::Transform& weapon, Vector2& target, float moveSpeed) {
  const platform::Vector3 pos = weapon.position();
  // Written back through the reference, so the caller's target changes too; the distance is then 0
  // and the weapon goes off in this same call.
  if (target.SqrMagnitude() < kNoTarget) target = Vector2(pos);
  // At speed 20 a 0.02 s frame moves it 0.4 units, and a longer step stops on the target instead
  // of passing it.
  const Vector2 next = platform::Mathf::MoveTowards(Vector2(pos), target, moveSpeed * platform::Time::deltaTime());
  weapon.SetPosition({next.x, next.y, pos.z});
  return Vector2::Distance(next, target) < kArriveDistance;
}

void RetireThrown(platform::GameObject& weapon) {
  weapon.SetActive(false);
  platform::Destroy(&weapon);
}

void Grenade::Init(Vector2 target, float newDamage) {
  targetPos = target;
  if (newDamage != -1) damage = newDamage;
}

void Grenade::Update() {
  if (isWorked) return;
  if (FlyTowards(*transform(), targetPos, moveSpeed)) Explode();
}

void Grenade::Explode() {
  // Set before any damage is dealt, so Update cannot start a second blast.
  isWorked = true;
  const Vector2 here = transform()->position();
  platform::HitBuffer hits;
  const int n =
      platform::Physics2D::CircleCastNonAlloc(here, radius, Vector2::Zero(), hits.hits(), 0, targetLayer);
  for (int i = 0; i < n; ++i) {
    const platform::RaycastHit2D& hit = hits[static_cast<size_t>(i)];
    if (ICanTakeDamage* receiver = FindDamageReceiver(hit.gameObject))
      receiver->TakeDamage(damage, Vector2::Zero(), hit.point, gameObject(), BODYPART::NONE, nullptr,
                           WEAPON_EFFECT::NORMAL);
  }
  SoundManager::PlaySfx(sound, 1, SoundGroup::Explosions);
  if (blowFX) SpawnSystemHelper::GetNextObject(blowFX, here, true);
  RetireThrown(*gameObject());
}

}  // namespace game
