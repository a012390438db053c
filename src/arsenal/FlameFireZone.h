#pragma once
// A strip of fire left by a flame bottle: it hurts every damage receiver inside
// its box once per damageRate seconds while it burns.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

class FlameFireZone : public platform::Component {
 public:
  platform::Vector2 boxZone{10, 1.5f};  // width and height, centred on the fire
  int targetAsLayer = 0;                // layer mask
  int damage = 30;                      // per tick
  float damageRate = 1;                 // seconds between ticks
  float timeToWork = 6;                 // burning time
  double beginTime = 0;                 // game time the fire started

  // Burning time, and a damage per tick unless it is -1.
  void Init(float timeToLive, float newDamage);

 protected:
  void Start() override;

 private:
  platform::Routine WorkingCo();
  void Burn();

  std::vector<platform::RaycastHit2D> hits_;
};

}  // namespace game
