/*
 * Flies the bottle to its target frame by frame, then bursts it once into a separate fire object
 * that carries on the damage.
 */
#include "arsenal/FlameBottle.h"

#include "arsenal/FlameFireZone.h"
#include "arsenal/Grenade.h"
#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"

namespace game {

void FlameBottle::Update() {
  if (isWorked) return;
  if (FlyTowards(*transform(), targetPos, moveSpeed)) Burst();
}

void FlameBottle::Burst() {
  isWorked = true;
  SoundManager::PlaySfx(sound, 1, SoundGroup::Explosions);
  // Without a fire template the bottle still sounds and retires.
  if (flameZone) {
    platform::GameObject* fire = platform::Instantiate(flameZone, transform()->position());
    if (FlameFireZone* zone = fire ? fire->GetComponentInChildren<FlameFireZone>(true) : nullptr)
      zone->Init(timeToLive, damage);
  }
  RetireThrown(*gameObject());
}

}  // namespace game
