#pragma once
// A pooled particle effect that switches itself off (or goes) once it and its
// children have died out, checked every half second.
#include "platform/core/Component.h"

namespace game {

class AutoDisableParticleSystemHelper : public platform::Component {
 public:
  bool OnlyDeactivate = true;  // true: switch off and stay in the pool; false: destroy
  static constexpr float kCheckInterval = 0.5f;

 protected:
  void OnEnable() override;

 private:
  bool EffectAlive() const;
  platform::Routine WatchEffect();
};

}  // namespace game
