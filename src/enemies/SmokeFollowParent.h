#pragma once
// A smoke trail that follows its owner's position without turning or scaling
// with it: it leaves its parent when created and then tracks it every frame.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace game {

class SmokeFollowParent : public platform::Component {
 public:
  platform::Handle<platform::Transform> parent;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
