#pragma once
// The start scene's start-up component: when the scene starts, time runs at
// its normal pace again and the loading bar opens.
#include "platform/core/Component.h"

namespace game {

class StartScene : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace game
