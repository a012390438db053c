#include "home/GiftPanels.h"

#include <utility>

#include "audio/BKMusic.h"
#include "panels/UIManager.h"
#include "host/AdShow.h"
#include "progression/BrawnManager.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

}  // namespace

// ---- coins ----------------------------------------------------------------------

void GetCoinsPanel::Init() {
  if (noBtn) noBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<GetCoinsPanel>();
    Sound();
  });
  platform::Handle<GetCoinsPanel> self(this);
  if (freeBtn) freeBtn->onClick.AddListener([self] {
    if (GetCoinsPanel* p = self.get()) p->GetCoins();
    Sound();
  });
}

void GetCoinsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void GetCoinsPanel::GetCoins() { AdShow::RewardedVideo(VideoPlacement::Coins, &GetCoinsPanel::Rewarded); }

void GetCoinsPanel::Rewarded(bool watched) {
  if (!watched) {
    AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
    return;
  }
  // The coins first: they are the player's whatever became of the dialog.
  BrawnManager::Instance().AddCoins(kReward);
  UIManager::Instance().HidePanel<GetCoinsPanel>();  // nothing when the dialog has gone
  AdShow::AdAlert("恭喜成功领取500金币!", "Congratulations on successfully get 500 coins!");
}

// ---- brawns ---------------------------------------------------------------------

void BrawnPanel::Init() {
  if (noBtn) noBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<BrawnPanel>();
    Sound();
  });
  platform::Handle<BrawnPanel> self(this);
  if (freeBtn) freeBtn->onClick.AddListener([self] {
    if (BrawnPanel* p = self.get()) p->GetBrawn();
    Sound();
  });
}

void BrawnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void BrawnPanel::GetBrawn() { AdShow::RewardedVideo(VideoPlacement::Brawns, &BrawnPanel::Rewarded); }

void BrawnPanel::Rewarded(bool watched) {
  if (!watched) {
    AdShow::AdAlert("领取体力失败!", "Failed to collect brawns!");
    return;
  }
  BrawnManager::Instance().AddBrawns(kReward);
  UIManager::Instance().HidePanel<BrawnPanel>();
  AdShow::AdAlert("恭喜成功领取2体力!", "Congratulations on successfully get 2 brawns!");
}

}  // namespace game
