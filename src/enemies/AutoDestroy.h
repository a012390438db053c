#pragma once
// Switches its object off (pooled objects) or destroys it a while after every
// activation.
#include "platform/core/Component.h"

namespace game {

class AutoDestroy : public platform::Component {
 public:
  bool onlyDisactive = false;    // true: switch off and stay in the pool; false: destroy
  float destroyAfterTime = 3;    // seconds of game time

  void Init(float delay) { destroyAfterTime = delay; }

 protected:
  void OnEnable() override;

 private:
  platform::Routine DisableLater();
};

}  // namespace game
