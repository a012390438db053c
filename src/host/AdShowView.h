#pragma once
// The home screen's channel-dependent buttons and the customer-service
// address: each is shown only when the channel's answer says so. The address
// text is filled in either way, so showing it later needs no new answer.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

class AdShowView : public platform::Component {
 public:
  platform::Handle<platform::GameObject> policyButton;  // privacy policy
  platform::Handle<platform::GameObject> moreButton;    // more games
  platform::Handle<platform::GameObject> resButton;     // logout
  platform::Handle<platform::Text> emailText;

  void OnClickPolicyButton();
  void OnClickMoreButton();

 protected:
  void Start() override;
};

}  // namespace game
