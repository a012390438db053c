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

 protected:
  void Start() override;
};

}  // namespace game
