#pragma once
// The two gift dialogs of the home page: coins or brawns for a watched video
// (500 and 2, the gifts of the economy data; the alerts name the amounts). The reward is granted when the host says the video was watched, even
// if the dialog has gone by then (a battle's result panel that opened it was
// left, say); only closing the dialog needs it open.
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace game {

class GetCoinsPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "GetCoinsPanel";
  static int Reward();
  platform::Handle<platform::Button> noBtn, freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // Asks for the "Coins" video.
  void GetCoins();
  // The host's answer.
  static void Rewarded(bool watched);
};

class BrawnPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "BrawnPanel";
  static int Reward();
  platform::Handle<platform::Button> noBtn, freeBtn;
  // "Free brawns" while the player has some, "Out of brawns" at none (the
  // play flow and the battle's buttons open it then); it follows the count
  // while open.
  platform::Handle<platform::Text> title;
  static std::string_view TitleKey(int brawns);

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // Asks for the "Brawns" video.
  void GetBrawn();
  static void Rewarded(bool watched);

 private:
  void ShowTitle();
  Wallet::Subscription wallet_;
};

}  // namespace game
