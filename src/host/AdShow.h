#pragma once
// The game's ad moments, announced to the host with a placement code so the
// host can decide what, if anything, to show. Nothing here waits for an answer,
// except the rewarded-video request and AdQuitFrom.
#include <functional>
#include <string>
#include <string_view>

#include "host/HostCallbacks.h"
#include "platform/core/Clock.h"

namespace game {

// Placement texts of the rewarded videos, one per reward flow.
struct VideoPlacement {
  static constexpr std::string_view Coins = "Coins";
  static constexpr std::string_view Brawns = "Brawns";
  static constexpr std::string_view sign = "sign";
  static constexpr std::string_view Draws = "Draws";
  static constexpr std::string_view GirdDraw = "GirdDraw";
  static constexpr std::string_view LuckyBagRain = "Lucky bag rain";  // sent without the test prefix
  static constexpr std::string_view unlock = "unlock";
  static constexpr std::string_view unlockSkin = "unlockSkin";
  static constexpr std::string_view buy = "buy";  // the reward button and the gift button
};

class AdShow {
 public:
  AdShow() = delete;

  static void AdCom();          // a dialog or shop page opens
  static void AdPause();        // AdCom, then the interstitial
  static void AdLoad();         // a loading screen starts
  static void AdLoadEnd();      // a loading screen finishes
  static void AdWin();          // a battle is won
  static void AdLost();         // a battle is lost
  static void AdLevelChoose();  // the level map pages
  static void AdHome();         // back on the home screen
  static void AdOther();
  static void AdInGame();       // in-play and shop moments
  static void AdInGamePause();
  static void AdStartToGame();  // off to the level map or a level
  static void AdQuit();         // the host's quit flow
  static void AdLogout();       // the host's logout
  static void AdYscl();         // the host's privacy-policy page
  static void AdMore();         // the host's "more games" page

  // A host alert in the player's language.
  static void AdAlert(std::string_view ch, std::string_view en);
  // The text in the player's language.
  static std::string AdFanYi(std::string_view ch, std::string_view en);
  // Asks for the channel information, then runs `action` (the game's own exit
  // dialog) when the channel allows it, else starts the host's quit flow.
  static void AdQuitFrom(std::function<void()> action);
  // Whole calendar days from the start date to the end date (times of day
  // dropped); negative when the end is earlier.
  static int AdDayDiff(const platform::DateTime& dateStart, const platform::DateTime& dateEnd);

  // The rewarded-video request every reward flow makes: "TestADShowVideo" with
  // the placement. `done` hears true only for a video watched to the end.
  static void RewardedVideo(std::string_view placement, BoolCallback done);
};

}  // namespace game
