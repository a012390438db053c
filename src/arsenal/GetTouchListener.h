#pragma once
// Turns a press on the battlefield into TouchEvent calls on whatever touchable
// objects lie under the finger, in the order the physics query returns them.
// Presses that land on the interface are left to it.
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
  std::vector<platform::RaycastHit2D> hits_;  // kept, so a touch allocates nothing once warm
};

}  // namespace game
