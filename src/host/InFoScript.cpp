/*
 * Sets up the settings screen from the host's channel information and passes its button presses to
 * AdShow. Start asks once, and the answer switches the channel-dependent objects and writes the
 * address. ShowExit asks afresh on each call and decides from that answer. Both callbacks hold a
 * handle to the component, since the screen may be gone when the host replies.
 */
#include "host/InFoScript.h"

#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"

namespace game {
namespace {

void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void InFoScript::Start() {
  platform::Handle<InFoScript> self(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             if (!self) return;
                             Show(self->SHOWLOG, c.showLogout);
                             Show(self->YINSIcl, c.ysclBtn);
                             Show(self->MOREGAME, c.moreGames);
                             Show(self->EMAil, c.showMail);
                             if (self->email) self->email->text = AdShow::AdFanYi("客服邮箱:", "email:") + c.mail;
                           }));
}

void InFoScript::YSCL() { AdShow::AdYscl(); }
void InFoScript::MoreGs() { AdShow::AdMore(); }
void InFoScript::BtnLogout() { AdShow::AdLogout(); }
void InFoScript::YesButtonClicked() { AdShow::AdQuit(); }

void InFoScript::ShowLogOut() {
  Show(logoutScreen, true);
  AdShow::AdCom();
}

// The argument is ignored; the channel's answer alone decides. Only the game's own screen needs
// the component, so message "101" or the quit request goes out even when the component is gone.
void InFoScript::ShowExit(bool) {
  platform::Handle<InFoScript> self(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             if (c.showExit) {
                               if (self) Show(self->SHOWEX, true);
                               ClientIdeSystem::Control(ClientIde::Native, "101");
                             } else {
                               ClientIdeSystem::Control(ClientIde::Quit);
                             }
                           }));
}

void InFoScript::ExitAndLogOff() {
  Show(exitScreen, false);
  Show(logoutScreen, false);
  AdShow::AdHome();
}

void InFoScript::ShowMail(bool) {}

}  // namespace game
