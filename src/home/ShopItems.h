#pragma once
// The entries of the upgrade shop and the booster shop. Each entry shows what
// is bought and what the next purchase costs, and buys through Upgrades, the
// one purchase service the battle and the balance campaign share: the entry
// adds only its sounds, the not-enough-coins popup and its own labels. Coin
// labels follow the Wallet's change signal, so they need no call from here.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "home/PriceTag.h"
#include "progression/Economy.h"
#include "progression/UpgradeStep.h"
#include "progression/Upgrades.h"

namespace game {

// What every entry does when a purchase is refused or made. An entry's
// priceTag greys its buy button while the coins fall short; a purchase pops
// the step's pip, pulses the button and sends coins from coinCounter (the
// shop's own counter) to the button.
namespace ShopSounds {
inline constexpr std::string_view kUpgrade = "Sounds/Upgrade";
inline constexpr std::string_view kPurchased = "Sounds/Purchased";
inline constexpr std::string_view kNotEnoughCoin = "Sounds/NotEnoughCoin";
void Play(std::string_view res);
}  // namespace ShopSounds

// The fortress wall: maxUpgrade steps of StrongPerUpgrade percent each, each
// step at its own price (coinPrice is the next step's).
class ShopItemUpgrade : public platform::Component {
 public:
  std::string itemName = "ITEM NAME", itemNamech = "ITEM NAME";
  int maxUpgrade = 5;
  std::vector<platform::Handle<platform::Image>> upgradeDots;
  std::string dotImageOn, dotImageOff;
  platform::Handle<platform::Text> nameTxt, currentExtraTxt, nextUpgradeTxt, coinTxt;
  int coinPrice = 1;
  platform::Handle<platform::Button> upgradeButton;
  int StrongPerUpgrade = 20;
  int i = 0;  // the balance after the last purchase
  platform::Handle<PriceTag> priceTag;
  platform::Handle<platform::Transform> coinCounter;

  // The buy button: a step when the coins cover it; the limit is checked by
  // the purchase itself, so a stray call at "MAX" buys nothing.
  Purchase Upgrade();
  void Refresh();
  // "Current: 60% Health": the stored fraction as a whole percentage.
  static std::string BonusText(float extra);

 protected:
  void Start() override;
};

// One soldier type's damage steps, shared with every soldier of that type.
class ShopCharacterUpgrade : public platform::Component {
 public:
  std::string characterID;                // the soldier type's identifier ("archer")
  std::vector<UpgradeStep> UpgradeSteps;  // its steps, cheapest first
  platform::Handle<platform::Text> nameTxt, upgradeRangeDamageStep, totolExtraDamage, price;
  // One dot per step, made by the template under dotHoder.
  platform::Handle<platform::GameObject> dotHoder;
  std::vector<platform::Handle<platform::Image>> upgradeDots;
  std::string dotImageOn, dotImageOff;
  int i = 0;
  platform::Handle<platform::Button> upgradeButton;
  platform::Handle<PriceTag> priceTag;
  platform::Handle<platform::Transform> coinCounter;

  Purchase Upgrade();
  void Refresh();

 protected:
  void Start() override;
};

// A boost arrow kind: rewardedUnit arrows a purchase.
class ShopItemReward : public platform::Component {
 public:
  std::string itemName = "ITEM NAME", itemNamech = "ITEM NAME";
  ItemType itemType = ItemType::Lightning;
  int rewardedUnit = 1;
  platform::Handle<platform::Text> nameTxt, rewardedAmountTxt, currentAmountTxt, coinTxt;
  int coinPrice = 1;
  int i = 0;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<PriceTag> priceTag;
  platform::Handle<platform::Transform> coinCounter;

  Purchase UseCoin();
  void RefreshStock();

 protected:
  void Start() override;
  void OnEnable() override;
};

// The two tabs of the upgrade shop: upgrades (0) and coins (1).
class ShopManager : public platform::Component {
 public:
  std::vector<platform::Handle<platform::GameObject>> shopPanels;
  std::string buttonActiveImage, buttonInActiveImage;
  platform::Handle<platform::Image> upgradeBut, buyCoinBut;

  // Marks the tab of `content` active; a content that is no tab changes no
  // image. The click and the ad moment come either way.
  void SwichPanel(const platform::GameObject* content);
  void MarkActive(int tab);

 protected:
  void Start() override;
};

}  // namespace game
