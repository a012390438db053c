#pragma once
// Keeps the same width of the battlefield visible on every screen shape: the
// camera's height follows the screen so that its width stays what the design
// resolution shows at `orthographicSize`.
#include "platform/core/Component.h"

namespace game {

class FixedCamera : public platform::Component {
 public:
  float orthographicSize = 3.8f;  // half the visible height at the design resolution
  float fixedWidth = 0;           // half the visible width kept; set when the camera starts
  // Half the visible height never drops below this (0: no floor). On a screen
  // wider than the design's the same width would leave too little height for
  // the wall and the fight together (20:9 cut the crossbow in half), so such a
  // screen keeps the height and shows more of the field's sides instead.
  float leastOrthographicSize = 0;

 protected:
  void Start() override;
};

}  // namespace game
