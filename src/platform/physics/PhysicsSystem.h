#pragma once
#include "platform/core/Engine.h"

namespace platform {

// Keeps the colliders where their transforms are: a sync at the start of every
// frame and after every fixed step. Queries work without it too (they sync once
// a frame themselves), but the game adds it so that every query of a frame sees
// the same world.
class PhysicsSystem : public System {
 public:
  void BeginFrame() override;
  void AfterFixedStep() override;
};

}  // namespace platform
