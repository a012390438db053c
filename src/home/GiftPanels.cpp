/*
 * Handles two dialogs with the same course: the watch button asks for a rewarded video, and a
 * static Rewarded takes the answer, pays into BrawnManager, plays the reward animation, closes the
 * dialog and shows an alert. Neither answer needs a live dialog. The brawns dialog also listens to
 * the wallet so that its title follows the count.
 */
#include "home/GiftPanels.h"

#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "host/AdShow.h"
#include "localisation/Texts.h"
#include "panels/RewardMoment.h"
#include "panels/UIManager.h"
#include "progression/BrawnManager.h"
#include "progression/Upgrades.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

// Where a gift's pieces start: the dialog's watch button while the dialog is
// there, else the middle of the screen (a video answered after it went).
template <class Panel>
platform::Vector3 GiftOrigin() {
  if (Panel* panel = UIManager::Instance().GetPanel<Panel>())
    if (panel->freeBtn) return panel->freeBtn->transform()->position();
  return UIManager::Instance().canvasTrans()->position();
}

}  // namespace

// ---- coins ----------------------------------------------------------------------

int GetCoinsPanel::Reward() { return Upgrades::Prices().gifts.freeCoins; }

void GetCoinsPanel::Init() {
  if (noBtn) noBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<GetCoinsPanel>();
    Sound();
  });
  // Held as a handle so that a click after the dialog has gone asks for no video.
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

// Every hide tells the ad side AdHome, the counterpart of the AdCom sent by ShowPanel.
void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// A static function is passed, so the answer can arrive after this object is destroyed.
void GetCoinsPanel::GetCoins() { AdShow::RewardedVideo(VideoPlacement::Coins, &GetCoinsPanel::Rewarded); }

void GetCoinsPanel::Rewarded(bool watched) {
  if (!watched) {
    AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
    return;
  }
  // The coins first: they are the player's whatever became of the dialog.
  const int coins = Reward();
  BrawnManager::Instance().AddCoins(coins);
  // Played before the dialog is hidden, because GiftOrigin looks for the watch button of a dialog
  // that is still there.
  RewardMoment::Play(Currency::Coins, coins, GiftOrigin<GetCoinsPanel>());
  UIManager::Instance().HidePanel<GetCoinsPanel>();  // nothing when the dialog has gone
  AdShow::AdAlert("恭喜成功领取" + std::to_string(coins) + "金币!",
                  "Congratulations on successfully get " + std::to_string(coins) + " coins!");
}

// ---- brawns ---------------------------------------------------------------------

int BrawnPanel::Reward() { return Upgrades::Prices().gifts.freeBrawns; }

std::string_view BrawnPanel::TitleKey(int brawns) { return brawns > 0 ? "gift.free_brawns" : "gift.out_of_brawns"; }

void BrawnPanel::ShowTitle() {
  if (!title) return;
  const std::string& text = Texts::Get(TitleKey(BrawnManager::Instance().Brawns()));
  // Written only when it differs, so wallet changes that keep the same title leave the text alone.
  if (title->text != text) title->text = text;
}

void BrawnPanel::Init() {
  platform::Handle<BrawnPanel> me(this);
  // The new amount is ignored: ShowTitle reads the count from BrawnManager itself. Coin changes
  // are filtered out, and the handle covers a dialog that has gone.
  wallet_ = Wallet::Subscribe([me](Currency currency, int32_t) {
    if (BrawnPanel* p = me.get(); p && currency == Currency::Brawns) p->ShowTitle();
  });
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
  // The subscription only brings later changes, so the title for the present count is set here.
  ShowTitle();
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
  // Read once, so the wallet, the animation and the alert all use the same number: a gift of 2
  // adds 2, shows 2 and names 2.
  const int brawns = Reward();
  BrawnManager::Instance().AddBrawns(brawns);
  // As with coins, paid first and played before the hide, while the button's position can still be
  // found.
  RewardMoment::Play(Currency::Brawns, brawns, GiftOrigin<BrawnPanel>());
  UIManager::Instance().HidePanel<BrawnPanel>();
  AdShow::AdAlert("恭喜成功领取" + std::to_string(brawns) + "体力!",
                  "Congratulations on successfully get " + std::to_string(brawns) + " brawns!");
}

}  // namespace game
