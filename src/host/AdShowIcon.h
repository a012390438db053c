#pragma once
// Another icon-ad spot, with the same rule as AdIconScripts: on the channel's
// answer every active AdShowIcon of the scene is shown exactly when the
// channel shows icon ads.
#include "platform/core/Component.h"

namespace game {

class AdShowIcon : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace game
