#pragma once
#include "platform/core/Component.h"

namespace platform {

// Makes an object one body for the queries: a hit on any collider of this
// object or of its children reports this object's transform as the place to
// measure from (an enemy's centre rather than its hit box's). Nothing here is
// simulated; the game moves its bodies itself.
class Rigidbody2D : public Component {};

}  // namespace platform
