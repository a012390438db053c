#pragma once
// What a bursting bullet tells the grenade it turns into: where it lands and
// how hard it hits (-1 keeps the grenade's own damage). The thrown grenade
// implements it.
#include "platform/core/Math.h"

namespace game {

class IGrenadeInit {
 public:
  virtual ~IGrenadeInit() = default;
  virtual void Init(platform::Vector2 targetPos, float damage) = 0;
};

}  // namespace game
