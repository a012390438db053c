#pragma once
// Turns a press on the battlefield into TouchEvent calls on whatever touchable
// objects lie under the finger, in the order the physics query returns them.
// Presses that land on the interface are left to it. Every finger counts: a
// second finger taps a slot while the first drags a grenade.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

class GetTouchListener : public platform::Component {
 public:
  static constexpr float kTouchRadius = 0.01f;

 protected:
  void Update() override;

 private:
  void TouchAt(platform::Vector2 screenPoint);

  std::vector<platform::RaycastHit2D> hits_;  // kept, so a touch allocates nothing once warm
};

}  // namespace game
