#pragma once
// The lucky-bag rain, a bonus event the host starts: an offer screen with a
// wobbling bag over the paused game, then, if the player opens it, 20 seconds
// of bags raining down. The `btnMax`-th bag tapped (3 to 7, drawn when the
// panel starts) ends the rain and asks for a video; a watched video pays a
// small prize in coins or brawns. The numbers are the economy data's. The countdown running out pays nothing.
//
// The panel pauses the game and gives back the time scale it found (a battle
// that was paused stays paused). Whatever ends it, its bags go with it. The
// prize comes after the panel has gone and uses nothing of it.
#include <string_view>

#include "home/RainAnime.h"
#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class FDYPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "FDYPanel";
  static constexpr std::string_view kTag = "FDY";  // the operation's object, destroyed when the event ends
  // The word shown as the last bag is caught, before the prize video starts.
  static constexpr std::string_view kVideoText = "luckybag.video";
  static constexpr float kVideoTextSeconds = 2.5f;

  platform::Handle<RainAnime> rainAnime;
  platform::Handle<platform::GameObject> fdItem;  // the offer's bag; its first child wobbles
  platform::Handle<platform::Button> closeBtn;
  // Where the close button comes: a dim plate counting the seconds until it does.
  platform::Handle<platform::GameObject> closeSoon;
  platform::Handle<platform::Text> closeSoonText;
  platform::Handle<platform::Button> openBtn;
  platform::Handle<platform::GameObject> OpenForm;  // the offer screen
  platform::Handle<platform::GameObject> FDYForm;   // the rain screen
  int btnNum = 0;
  int btnMax = 0;        // drawn at Init
  int closeBtnTime = 0;  // real seconds before the close button shows, set at Init

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // A bag was tapped.
  void OnBtnClick();
  // Ends the rain at once.
  void onDele();
  // The prize of a watched video: one of the economy data's, at random.
  static void GetReward();

 private:
  platform::Routine ShowItem();
  platform::Routine showBtns();
  bool ended_ = false;
};

}  // namespace game
