#pragma once
#include "platform/core/Component.h"

namespace platform {

// Makes an object one body for the queries: a hit on any collider of this
// object or of its children reports this object's transform as the place to
// measure from (an enemy's centre rather than its hit box's). Nothing here is
// simulated; the game moves its bodies itself.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() { ++changes_; }
  ~Rigidbody2D() override { ++changes_; }
  // Moves whenever a body is added or destroyed anywhere: a collider's body
  // kept beside this count (and the parent changes) is still its body.
  static unsigned long changes() { return changes_; }

 protected:
  void Awake() override { ++changes_; }
  void OnDestroy() override { ++changes_; }

 private:
  static inline unsigned long changes_ = 0;
};

}  // namespace platform
