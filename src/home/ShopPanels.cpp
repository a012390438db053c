/*
 * Opens and closes the coin shops and pays out the video gift. Showing a shop raises its cover,
 * holds game time and reports an ad pause; hiding it undoes these in the same order, under the
 * same PauseName. Coin changes reach the label through a Wallet subscription made in Start. The
 * gift runs from WatchVideoAd through the host's video to the static Rewarded, with asking_
 * carrying the button across the wait.
 */
#include "home/ShopPanels.h"

#include <string>
#include <utility>

#include "audio/SoundManager.h"
#include "home/ShopCover.h"
#include "home/ShopItems.h"
#include "host/AdShow.h"
#include "platform/core/TimeScale.h"
#include "panels/NotEnoughCoins.h"
#include "panels/RewardMoment.h"
#include "panels/UIManager.h"
#include "platform/core/Time.h"
#include "progression/BrawnManager.h"
#include "progression/Upgrades.h"

namespace game {

void ShopContainer::Start() {
  platform::Handle<ShopContainer> self(this);
  // The callback holds a handle instead of a bare this, so a coin change that arrives after the
  // panel is gone is ignored.
  wallet_ = Wallet::Subscribe([self](Currency currency, int32_t) {
    if (ShopContainer* p = self.get(); p && currency == Currency::Coins) p->ChangeCoins();
  });
  ChangeCoins();
}

void ShopContainer::ChangeCoins() {
  if (!coins) return;
  std::string text = std::to_string(BrawnManager::Instance().Coins());
  if (coins->text != text) coins->text = std::move(text);
}

void ShopContainer::ShowPanel() {
  BasePanel::ShowPanel();
  ShopCover::Open(PauseName(), coins ? coins->transform() : nullptr);
  // Release in HidePanel must use this same name, or time stays held after the shop closes.
  platform::TimeScale::Hold(PauseName());
  AdShow::AdPause();
}

void ShopContainer::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  ShopCover::Close(PauseName());
  platform::TimeScale::Release(PauseName());
  AdShow::AdInGame();
}

BasePanel::BackAction ShopContainer::OnBack() {
  NotEnoughCoins* popup = NotEnoughCoins::Instance();
  // The popup object can exist while its Panel is inactive; only an active Panel takes the back
  // press.
  if (popup && popup->Panel && popup->Panel->activeSelf()) {
    popup->Close();
    return BackAction::Taken;
  }
  return BackAction::Close;
}

void ShopContainer::showGetCoins() {
  if (NotEnoughCoins* popup = NotEnoughCoins::Instance()) popup->ShowUp();
  ShopSounds::Play("Sounds/Button");
}

void ShopUIPanel::Back() {
  ShopSounds::Play("Sounds/Button");
  UIManager::Instance().HidePanel<ShopUIPanel>();
}

void BoosterPanel::Back() {
  ShopSounds::Play("Sounds/Button");
  UIManager::Instance().HidePanel<BoosterPanel>();
}

int GiftVideoAd::Reward() { return Upgrades::Prices().gifts.shopVideoCoins; }

void GiftVideoAd::WatchVideoAd() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  else ShopSounds::Play("Sounds/Button");
  // Kept in a static because the answer comes to a static function, possibly after this component
  // is gone. Without a separate button, the component's own object is the starting point.
  asking_ = button ? button : platform::Handle<platform::GameObject>(gameObject());
  AdShow::RewardedVideo(VideoPlacement::buy, &GiftVideoAd::Rewarded);
}

void GiftVideoAd::Rewarded(bool watched) {
  if (!watched) {
    AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
    return;
  }
  AdShow::AdAlert("解锁成功", " Unlocked for successfully");
  // Granted against the store: the labels that are open hear it from the Wallet.
  BrawnManager::Instance().AddCoins(Reward());
  // The coins are already credited here, so a vanished or hidden button changes only the effect: a
  // sound instead of the flight.
  if (platform::GameObject* from = asking_.get(); from && from->activeInHierarchy())
    RewardMoment::Play(Currency::Coins, Reward(), from->transform()->position());
  else
    ShopSounds::Play(ShopSounds::kPurchased);
}

}  // namespace game
