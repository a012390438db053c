#pragma once
#include <cstdint>

namespace game {

// What a hit does to an enemy besides its damage. LIGHTING is the name the
// battle code has always used.
enum class WEAPON_EFFECT : int32_t { NORMAL = 0, POISON = 1, FREEZE = 2, LIGHTING = 3 };

// The effect record of a weapon. The crossbow owns one and hands every arrow a
// pointer to it, so a change on the crossbow reaches the arrows in flight.
struct WeaponEffect {
  WEAPON_EFFECT effectType = WEAPON_EFFECT::NORMAL;
  float poisonTime = 5;           // seconds an enemy stays poisoned
  float poisonDamagePerSec = 80;
  float freezeTime = 5;           // seconds an enemy stays frozen
  float lightningTime = 5;        // carried along; the lightning reaction has its own duration
};

// The effect a hit applies: a forced effect other than NORMAL wins over the
// record's own; no record and no forced effect is a plain hit.
inline WEAPON_EFFECT ResolveEffect(const WeaponEffect* record, WEAPON_EFFECT forceEffect) {
  if (forceEffect != WEAPON_EFFECT::NORMAL) return forceEffect;
  return record ? record->effectType : WEAPON_EFFECT::NORMAL;
}

}  // namespace game
