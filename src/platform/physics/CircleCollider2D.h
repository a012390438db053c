#pragma once
#include "platform/physics/Collider2D.h"

namespace platform {

// A circle of `radius` around the offset point. The object's world scale
// scales it by the larger of |x| and |y|.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(ShapeType::Circle) {}
  explicit CircleCollider2D(float r, Vector2 off = {}) : Collider2D(ShapeType::Circle), radius(r) { offset = off; }

  float radius = 0.5f;
};

}  // namespace platform
