#pragma once

namespace game {

// Scene objects that react to a touch landing on their collider in the world
// (the soldier slots on the fortress). GetTouchListener calls it.
class IGetTouchEvent {
 public:
  virtual ~IGetTouchEvent() = default;
  virtual void TouchEvent() = 0;
};

}  // namespace game
