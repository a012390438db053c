#pragma once
// The lucky-bag rain, a bonus event the host starts: an offer screen with a
// wobbling bag over the paused game, then, if the player opens it, 20 seconds
// of bags raining down. The `btnMax`-th bag tapped (3 to 7, drawn when the
// panel starts) ends the rain and asks for a video; a watched video pays a
// small prize in coins or brawns. The countdown running out pays nothing.
//
// The panel pauses the game and gives back the time scale it found (a battle
// that was paused stays paused). Whatever ends it, its bags go with it. The
// prize comes after the panel has gone and uses nothing of it.
#include <string_view>

#include "home/BasePanel.h"
#include "home/RainAnime.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace game {

class FDYPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "FDYPanel";
  static constexpr std::string_view kTag = "FDY";  // the operation's object, destroyed when the event ends

  platform::Handle<RainAnime> rainAnime;
  platform::Handle<platform::GameObject> fdItem;  // the offer's bag; its first child wobbles
  platform::Handle<platform::Button> closeBtn;
  platform::Handle<platform::Button> openBtn;
  platform::Handle<platform::GameObject> OpenForm;  // the offer screen
  platform::Handle<platform::GameObject> FDYForm;   // the rain screen
  int btnNum = 0;
  int btnMax = 5;
  int closeBtnTime = 5;  // real seconds before the close button shows

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // A bag was tapped.
  void OnBtnClick();
  // Ends the rain at once.
  void onDele();
  // The prize of a watched video: 100, 200 or 300 coins, or 1, 2 or 3 brawns.
  static void GetReward();
  // The time scale the panel found when it opened.
  float foundTimeScale() const { return foundTimeScale_; }

 private:
  platform::Routine ShowItem();
  platform::Routine showBtns();
  bool paused_ = false;
  bool ended_ = false;
  float foundTimeScale_ = 1;
};

}  // namespace game
