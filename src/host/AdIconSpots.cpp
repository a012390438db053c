// The icon-ad spots: AdIconScripts, AdShowIcon and AdShowNotBtnView.
#include "host/AdIconScripts.h"
#include "host/AdShowIcon.h"
#include "host/AdShowNotBtnView.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
namespace {

// Every active spot of that kind, not only the one that asked.
template <class Spot>
void AskAndApply() {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([](const ChannelObj& c) {
                             for (Spot* spot : platform::FindObjectsOfType<Spot>())
                               spot->gameObject()->SetActive(c.showAdIcon);
                           }));
}

}  // namespace

void AdIconScripts::Start() { AskAndApply<AdIconScripts>(); }

void AdShowIcon::Start() { AskAndApply<AdShowIcon>(); }

void AdShowNotBtnView::Start() { ClientIdeSystem::Control(ClientIde::iconNative, "0_100"); }

}  // namespace game
