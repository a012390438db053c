#pragma once
// An icon-ad spot: asks for the channel information when it starts, and on
// the answer every active spot of the scene is shown exactly when the channel
// shows icon ads.
#include "platform/core/Component.h"

namespace game {

class AdIconScripts : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace game
