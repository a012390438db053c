#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

// Makes an object one body for the queries: a hit on any collider of this
// object or of its children reports this object's transform as the place to
// measure from (an enemy's centre rather than its hit box's). Nothing here is
// simulated; the game moves its bodies itself.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() { ++changes_; }
  ~Rigidbody2D() override { ++changes_; }
  // Moves whenever a body is added to or taken from an object whose colliders
  // may already be known: a collider's body kept beside this count (and the
  // parent changes) is still its body.
  static unsigned long changes() { return changes_; }

 protected:
  // A kept copy coming back wakes its body with no count: every collider this
  // could be the body of (its object's and its children's) comes back with it
  // and is registered afresh. Likewise an object going away whole takes all of
  // those colliders with it, so only a body destroyed on its own counts. Kept
  // grenades coming and going all through a battle would otherwise make every
  // collider look its body up again.
  void OnDestroy() override {
    if (!gameObject()->destroyPending()) ++changes_;
  }

 private:
  static inline unsigned long changes_ = 0;
};

}  // namespace platform
