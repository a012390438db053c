/*
 * Asks for the channel information once at start and applies the answer to whichever scene objects
 * are assigned. The button handlers only forward to AdShow.
 */
#include "host/AdShowView.h"

#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"

namespace game {

void AdShowView::Start() {
  // The answer may come after this view is destroyed, so the listener holds a handle and tests it
  // instead of capturing a bare `this`.
  platform::Handle<AdShowView> self(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             if (!self) return;
                             if (self->policyButton) self->policyButton->SetActive(c.ysclBtn);
                             if (self->moreButton) self->moreButton->SetActive(c.moreGames);
                             if (self->resButton) self->resButton->SetActive(c.showLogout);
                             if (self->emailText) {
                               self->emailText->text = AdShow::AdFanYi("客服邮箱:", "Email:") + c.mail;
                               self->emailText->gameObject()->SetActive(c.showMail);
                             }
                           }));
}

void AdShowView::OnClickPolicyButton() { AdShow::AdYscl(); }
void AdShowView::OnClickMoreButton() { AdShow::AdMore(); }

}  // namespace game
