#pragma once
// The one damage contract of the battle: every attacker hands its hits to a
// component implementing ICanTakeDamage on the object it touched.
#include "common/WeaponEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

enum class BODYPART { NONE = 0, HEAD = 1, BODY = 2, LEG_LEFT = 3, LEG_RIGHT = 4, KNEE_LEFT = 5, KNEE_RIGHT = 6 };

class ICanTakeDamage {
 public:
  virtual ~ICanTakeDamage() = default;
  // damage: hit points to remove (receivers truncate fractions).
  // force: push to apply (zero from every attacker today).
  // hitPoint: world point of the hit, where the hit effect goes.
  // instigator: the object that caused the hit; valid for this call only.
  // weaponEffect: the attacker's record, or null.
  // forceEffect: overrides the record's effect when not NORMAL.
  virtual void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                          platform::GameObject* instigator, BODYPART bodyPart, WeaponEffect* weaponEffect,
                          WEAPON_EFFECT forceEffect) = 0;
};

// The receiver on an object, or null: attackers skip objects without one.
inline ICanTakeDamage* FindDamageReceiver(platform::GameObject* target) {
  return target ? target->GetComponent<ICanTakeDamage>() : nullptr;
}

// Hands a hit to the receiver on `target`; false (and nothing happens) when it has none.
inline bool DealDamage(platform::GameObject* target, float damage, platform::Vector2 hitPoint,
                       platform::GameObject* instigator, WeaponEffect* weaponEffect = nullptr,
                       WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NORMAL) {
  ICanTakeDamage* receiver = FindDamageReceiver(target);
  if (!receiver) return false;
  receiver->TakeDamage(damage, platform::Vector2::Zero(), hitPoint, instigator, BODYPART::NONE, weaponEffect,
                       forceEffect);
  return true;
}

}  // namespace game
