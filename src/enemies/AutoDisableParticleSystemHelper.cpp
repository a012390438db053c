/*
 * Each activation starts a loop that waits, asks whether particles are still alive, and retires
 * the object at the first no.
 */
#include "enemies/AutoDisableParticleSystemHelper.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/GameObject.h"

namespace game {

void AutoDisableParticleSystemHelper::OnEnable() { StartCoroutine(WatchEffect()); }

bool AutoDisableParticleSystemHelper::EffectAlive() const {
  // An emitter on this object answers for its children as well.
  if (auto* own = GetComponent<platform::ParticleEmitter>()) return own->IsAlive(true);
  // An effect made of child emitters only.
  for (auto* e : gameObject()->GetComponentsInChildren<platform::ParticleEmitter>())
    if (e->IsAlive(false)) return true;
  return false;
}

platform::Routine AutoDisableParticleSystemHelper::WatchEffect() {
  for (;;) {
    // Waiting comes first, giving the effect time to emit before it is judged.
    co_await platform::WaitForSeconds(kCheckInterval);
    if (EffectAlive()) continue;
    if (OnlyDeactivate)
      gameObject()->SetActive(false);
    else
      platform::Destroy(gameObject());
    co_return;
  }
}

}  // namespace game
