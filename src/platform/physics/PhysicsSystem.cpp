/*
 * Both hooks re-measure every registered collider and stamp the frame, sparing PrepareQuery its
 * own full sync unless autoSyncTransforms is on.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

void PhysicsSystem::BeginFrame() { PhysicsWorld::Get().Sync(); }
void PhysicsSystem::AfterFixedStep() { PhysicsWorld::Get().Sync(); }

}  // namespace platform
