#pragma once
// The three cosmetic shops and what they share.
//
//   SkinShopPanel        fortress skins for coins
//   ShopPanel            two tabs: role skins (the soldiers) and wears (the
//                        home page's hero) for coins
//   UnlockSkinShopPanel  quill skins (the crossbow and its arrows) for a
//                        watched video, confirmed on the screen's own page
//
// Buying goes through Upgrades::BuySkin, so an item owned already is never
// charged twice and the item in use stays in use; using goes through
// Skins::Use, which refuses an item not owned. A quill unlock is granted
// against the store when the video has been watched, also when the screen has
// gone since; only the screen's refresh needs it open.
#include <functional>
#include <string_view>
#include <vector>

#include "home/SkinItem.h"
#include "panels/BasePanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Skins.h"
#include "progression/Wallet.h"

namespace game {

// The cards of one family and the two operations on them.
struct SkinShelf {
  SkinFamily family = SkinFamily::Fortress;
  bool sound = true;  // wears are bought and chosen silently
  std::vector<platform::Handle<SkinItem>> items;
  // The shop's coin counter, where the coins of a purchase leave from.
  platform::Handle<platform::Text> counter;

  // Every card shows its stored state.
  void Refresh() const;
  // True when bought. Short of coins opens the coin gift dialog.
  bool Buy(int id) const;
  bool Use(int id) const;
  // The purchase seen and heard: the card's button beats, the coins leave the
  // counter, and "Sounds/Purchased" plays (wears stay silent).
  void Bought(int id) const;
  static constexpr std::string_view kPurchasedSound = "Sounds/Purchased";
};

class SkinShopPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "SkinShopPanel";

  platform::Handle<platform::Text> coins;
  platform::Handle<platform::Button> CloseBtn, GetCoinsBtn;
  std::vector<platform::Handle<SkinItem>> skinItems;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Buy(int id);
  void Use(int id);
  void ChangeCoins();
  void RefItem();

 private:
  SkinShelf Shelf() const;
  Wallet::Subscription wallet_;  // the coin label follows every change of the balance
};

class ShopPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "ShopPanel";

  platform::Handle<platform::Text> coins;
  platform::Handle<platform::Button> CloseBtn, RoleBtn, WearBtn, GetCoinsBtn;
  platform::Handle<platform::GameObject> RoleForm, WearForm;
  // The tab buttons' lit faces, shown with their page.
  platform::Handle<platform::GameObject> roleLit, wearLit;
  std::vector<platform::Handle<SkinItem>> skinItems;
  std::vector<platform::Handle<SkinItem>> wearItems;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // The role tab's skins.
  void Buy(int id);
  void Use(int id);
  void BuyWear(int id);
  void UseWear(int id);
  void ChangeRoleForm();
  void ChangeWearForm();
  void ChangeCoins();
  void RefItem();
  void RefWearItem();

 private:
  SkinShelf RoleShelf() const;
  SkinShelf WearShelf() const;
  Wallet::Subscription wallet_;  // the coin label follows every change of the balance
};

class UnlockSkinShopPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "UnlockSkinShopPanel";
  static constexpr std::string_view kWatched = "恭喜成功获得新皮肤!";
  static constexpr std::string_view kWatchedEn = "Congratulations on successfully obtaining a new skin!";
  static constexpr std::string_view kFailed = "领取皮肤失败!";
  static constexpr std::string_view kFailedEn = "Failed to claim skin!";
  // A video watched for a skin the player owns already (a second answer, a
  // skin got meanwhile): nothing more to give, but the player hears so.
  static constexpr std::string_view kOwned = "你已拥有该皮肤!";
  static constexpr std::string_view kOwnedEn = "You already own this skin!";

  platform::Handle<platform::Button> CloseBtn;
  std::vector<platform::Handle<UnlockSkinItem>> skinItems;
  // The confirmation page: watch a video for the item waiting, or close.
  platform::Handle<platform::GameObject> unlockForm;
  platform::Handle<platform::Button> unLockBtn, unlockCloseBtn;
  int tempId = -1;  // the item waiting for its video

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Asks to unlock item `id`: the confirmation opens.
  void UnLock(int id);
  // The confirmation's watch button: the video for the item waiting.
  void UnLockSkin();
  void Use(int id);
  void RefItem();
  void HideUnlock();
  // The host's answer for item `id`.
  static void Rewarded(int id, bool watched);
};

// Plays the shops' click.
void SkinClick();

}  // namespace game
