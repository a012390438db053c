#pragma once
#include "platform/physics/Collider2D.h"

namespace platform {

// A box of `size` (full width and height) centred on the offset point, turned
// with the object. Its edges are exactly where `size` puts them.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(ShapeType::Box) {}
  explicit BoxCollider2D(Vector2 s, Vector2 off = {}) : Collider2D(ShapeType::Box), size(s) { offset = off; }

  Vector2 size{1, 1};
};

}  // namespace platform
