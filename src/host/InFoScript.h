#pragma once
// The settings screen's host-dependent part: which of its buttons the channel
// shows, the customer-service address, and the exit and logout screens.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

class InFoScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> SHOWLOG;   // logout button
  platform::Handle<platform::GameObject> YINSIcl;   // privacy-policy button
  platform::Handle<platform::GameObject> MOREGAME;  // more-games button
  platform::Handle<platform::GameObject> EMAil;     // address row
  platform::Handle<platform::Text> email;
  platform::Handle<platform::GameObject> SHOWEX;    // the game's own exit screen
  platform::Handle<platform::GameObject> logoutScreen;
  platform::Handle<platform::GameObject> exitScreen;

  void YSCL();
  void MoreGs();
  void BtnLogout();
  void YesButtonClicked();
  void ShowLogOut();
  // The game's own exit screen when the channel allows it, else the host's quit flow.
  void ShowExit(bool show);
  void ExitAndLogOff();
  void ShowMail(bool show);  // does nothing

 protected:
  void Start() override;
};

}  // namespace game
