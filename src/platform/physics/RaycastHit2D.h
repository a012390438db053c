#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One hit of a physics query. The pointers are good for the current call only;
// keep a Handle to anything that must outlive it.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, or none
  Transform* transform = nullptr;    // the body's transform when there is one, else the collider's
  Vector2 point{};                   // contact point in world space
  Vector2 normal{};                  // surface normal at the contact, towards the query
  float distance = 0;                // how far the query travelled before the contact
  float fraction = 0;                // distance as a fraction of the query's length

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
