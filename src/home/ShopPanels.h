#pragma once
// The two shop containers of the home page: ShopUIPanel (the wall and the
// soldiers, and a tab of free coins) and BoosterPanel (the boost arrows). The
// game stands still while one is open. Their coin label follows the Wallet, so
// a purchase, a gift or a video reward shows at once whether or not the home
// page is there. GiftVideoAd is the button that gives coins for a video.
#include <functional>
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "common/PauseOwners.h"
#include "progression/Wallet.h"

namespace game {

// What both containers share; `Key` is the concrete panel.
class ShopContainer : public BasePanel {
 public:
  platform::Handle<platform::Text> coins;
  platform::Handle<platform::Button> GetCoinsBtn;

  void ChangeCoins();
  // The game's time stops while the shop is open.
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override {}
  // The popup in front goes first; then the shop closes.
  BackAction OnBack() override;
  // Its close button: the click, then the shop hides.
  virtual void Back() = 0;
  // The name its pause is held under.
  virtual std::string_view PauseName() const = 0;
  // The coins button: the not-enough-coins popup (it offers the free coins).
  void showGetCoins();

 protected:
  // Replaces the framework's start: only the coin label (no Init, no button entrance).
  void Start() override;

 private:
  Wallet::Subscription wallet_;
};

class ShopUIPanel : public ShopContainer {
 public:
  static constexpr std::string_view kPanelName = "ShopUIPanel";
  void Back() override;
  std::string_view PauseName() const override { return PauseOwner::UpgradeShop; }
};

class BoosterPanel : public ShopContainer {
 public:
  static constexpr std::string_view kPanelName = "BoosterPanel";
  void Back() override;
  std::string_view PauseName() const override { return PauseOwner::Boosters; }
};

// Coins for a watched video ("buy"): the economy data's shopVideoCoins, 500.
class GiftVideoAd : public platform::Component {
 public:
  static int Reward();
  platform::Handle<platform::Text> rewardedTxt;
  platform::Handle<platform::GameObject> button;
  bool allowShow = false;

  void AllowShow() { allowShow = true; }
  void WatchVideoAd();
  // The coins land as every reward does, flying from the button that asked
  // to the shop's counter (when the button is still there).
  static void Rewarded(bool watched);

 private:
  static inline platform::Handle<platform::GameObject> asking_;
};

}  // namespace game
