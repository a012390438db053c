#pragma once
// The two gift dialogs of the home page: 500 coins or 2 brawns for a watched
// video. The reward is granted when the host says the video was watched, even
// if the dialog has gone by then (a battle's result panel that opened it was
// left, say); only closing the dialog needs it open.
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace game {

class GetCoinsPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "GetCoinsPanel";
  static constexpr int kReward = 500;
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
  static constexpr int kReward = 2;
  platform::Handle<platform::Button> noBtn, freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // Asks for the "Brawns" video.
  void GetBrawn();
  static void Rewarded(bool watched);
};

}  // namespace game
