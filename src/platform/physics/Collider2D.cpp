/*
 * Ties a collider's entry in the physics world to its life: enabling registers it, and disabling,
 * destroying and the destructor each take it out, so the world is told before the memory goes.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
Collider2D::Collider2D(ShapeType type) : shapeType_(type) {}

Collider2D::~Collider2D() { PhysicsWorld::Get().Unregister(this); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody2D>(); }

void Collider2D::OnEnable() { PhysicsWorld::Get().Register(this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().Unregister(this); }
void Collider2D::OnDestroy() { PhysicsWorld::Get().Unregister(this); }

}  // namespace platform
