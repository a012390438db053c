#pragma once
// Announces the icon-ad spot to the host when it starts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class AdShowNotBtnView : public platform::Component {
 public:
  platform::Handle<platform::GameObject> iconCamera;  // kept for the scene data; not used

 protected:
  void Start() override;
};

}  // namespace game
