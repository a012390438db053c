#pragma once
// Colliders give an object a shape for the physics queries. The shape sits at
// `offset` in the object's local space and follows the object's world
// transform (position, rotation, scale). The layer is the object's `layer`.
// Only colliders that are enabled on active objects can be hit.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  enum class ShapeType { Circle, Box };

  ~Collider2D() override;

  Vector2 offset{};
  // Queries hit triggers too unless Physics2D::queriesHitTriggers is turned off.
  bool isTrigger = false;

  ShapeType shapeType() const { return shapeType_; }
  // The body this collider belongs to: the nearest Rigidbody2D on its object or
  // a parent, or none.
  Rigidbody2D* attachedRigidbody() const;
  // Creation order of colliders; queries use it to break ties. A kept object
  // that comes back counts as made then (Component::serial).
  uint64_t creationOrder() const { return serial(); }

 protected:
  explicit Collider2D(ShapeType type);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool Renew() override { return true; }  // what it is was set by its builder

 private:
  friend class PhysicsWorld;
  ShapeType shapeType_;
  int slot_ = -1;  // entry in the physics world while registered
};

}  // namespace platform
