/*
 * Maps each game moment to a ClientIdeSystem::Control call, where the message name and the chosen
 * overload decide the text the host gets. Most moments are sent and forgotten. AdQuitFrom and
 * RewardedVideo hand over a callback that waits in the ClientIdeMessage receiver, so the receiver
 * must exist before they are called.
 */
#include "host/AdShow.h"

#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Log.h"

namespace game {

void AdShow::AdCom() { ClientIdeSystem::Control(ClientIde::Native, "101"); }

void AdShow::AdPause() {
  AdCom();
  // The bool picks the int overload, so the host receives the text "1" as the parameter.
  ClientIdeSystem::Control(ClientIde::Interstitial, true);
}

void AdShow::AdLoad() { ClientIdeSystem::Control(ClientIde::Native, "102"); }
void AdShow::AdLoadEnd() { ClientIdeSystem::Control(ClientIde::Native, "144"); }
// The third argument prefixes the message name: the host hears "TestADShowNative" with "103",
// while AdLoad goes out as plain "ADShowNative".
void AdShow::AdWin() { ClientIdeSystem::Control(ClientIde::Native, "103", true); }
void AdShow::AdLost() { ClientIdeSystem::Control(ClientIde::Native, "104", true); }
void AdShow::AdLevelChoose() { ClientIdeSystem::Control(ClientIde::Native, "105"); }
void AdShow::AdHome() { ClientIdeSystem::Control(ClientIde::Native, "106"); }
void AdShow::AdOther() { ClientIdeSystem::Control(ClientIde::Native, "107"); }
void AdShow::AdInGame() { ClientIdeSystem::Control(ClientIde::Native, "108"); }
void AdShow::AdInGamePause() { ClientIdeSystem::Control(ClientIde::Native, "109"); }
void AdShow::AdStartToGame() { ClientIdeSystem::Control(ClientIde::Native, "110"); }
void AdShow::AdQuit() { ClientIdeSystem::Control(ClientIde::Quit); }
void AdShow::AdLogout() { ClientIdeSystem::Control(ClientIde::Logout); }
void AdShow::AdYscl() { ClientIdeSystem::Control(ClientIde::Yscl); }
void AdShow::AdMore() { ClientIdeSystem::Control(ClientIde::MoreExciting); }

void AdShow::AdAlert(std::string_view ch, std::string_view en) {
  ClientIdeSystem::Control(ClientIde::Alert, AdFanYi(ch, en));
}

std::string AdShow::AdFanYi(std::string_view ch, std::string_view en) {
  return std::string(LanguageManager::mLanguage == Language::Chinese ? ch : en);
}

// The choice is made when the channel answer reaches this listener, not on return, so whatever
// `action` captures must still be valid then. With showExit set and an empty `action`, nothing
// happens.
void AdShow::AdQuitFrom(std::function<void()> action) {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([action = std::move(action)](const ChannelObj& c) {
                             if (c.showExit) {
                               if (action) action();
                             } else {
                               AdQuit();
                             }
                           }));
}

int AdShow::AdDayDiff(const platform::DateTime& dateStart, const platform::DateTime& dateEnd) {
  // Subtracting day numbers makes 23:59 to 00:01 the next morning count as 1.
  const int days = static_cast<int>(dateEnd.DayNumber() - dateStart.DayNumber());
  platform::Log::Info(fmt::format("{}-{}={}", dateEnd.ToShortDate(), dateStart.ToShortDate(), days));
  return days;
}

void AdShow::RewardedVideo(std::string_view placement, BoolCallback done) {
  ClientIdeSystem::Control(ClientIde::Video, placement, true, std::move(done));
}

}  // namespace game
