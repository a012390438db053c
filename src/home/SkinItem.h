#pragma once
// One card of a coin shop: a fortress or role skin (SkinItem) or a wear
// (WearItem). The card shows its price and buy button while the item is not
// owned, its use button once owned, its in-use marker while in use
// (UpdateState). Its buttons call the shop it sits in, for its own family:
// the fortress card calls SkinShopPanel, the role card and the wear card call
// ShopPanel. A card whose shop is not open does nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "home/PriceTag.h"
#include "progression/Skins.h"

namespace game {

class SkinItem : public platform::Component {
 public:
  int id = 0;
  int price = 0;
  int state = 0;  // the state last shown
  SkinFamily family = SkinFamily::Fortress;  // Fortress or Role
  platform::Handle<platform::GameObject> priceObj;
  platform::Handle<platform::Text> priceText;
  platform::Handle<platform::Button> buyBtn, UseBtn, UsedBtn;
  // The price in gold, or red with the buy button greyed while the coins fall short.
  platform::Handle<PriceTag> priceTag;

  // 0 price and buy, 1 use, 2 the in-use marker; any other value changes nothing.
  void UpdateState(int newState);
  // The bare price, beside the card's coin: one price style in every shop.
  virtual std::string PriceLabel() const;

 protected:
  void Start() override;
  virtual void Buy();
  virtual void Use();
};

class WearItem : public SkinItem {
 public:
  WearItem() { family = SkinFamily::Wear; }
  // The bare price.
  std::string PriceLabel() const override;

 protected:
  void Buy() override;
  void Use() override;
};

// One card of the video-unlock shop: the unlock button while not owned, the
// unlocked (use) button once owned.
class UnlockSkinItem : public platform::Component {
 public:
  int id = 0;
  int state = 0;
  platform::Handle<platform::Button> unlockBtn, unlockedBtn;
  platform::Handle<platform::GameObject> usedMark;  // over the unlocked button while in use

  void UpdateState(int newState);

 protected:
  void Start() override;
};

}  // namespace game
