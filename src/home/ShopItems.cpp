/*
 * Runs the cards of the upgrade shop: the wall, a soldier type, a boost kind and the tabs above
 * them. The cards hold no rules of buying; Upgrades decides and returns a Purchase, and the card
 * answers with sounds, the popup or the effects. What is owned is read again from Upgrades and
 * Keys at each refresh, so a card's fields are only a copy for display. Values needed for the
 * effects must be taken before the purchase wherever buying moves the card on to its next step.
 */
#include "home/ShopItems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/BKMusic.h"
#include "audio/SoundManager.h"
#include "host/AdShow.h"
#include "localisation/LanguageManager.h"
#include "panels/NotEnoughCoins.h"
#include "platform/core/GameObject.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace game {

namespace {

bool Chinese() { return LanguageManager::mLanguage == Language::Chinese; }

void SetText(const platform::Handle<platform::Text>& t, std::string text) {
  // Writes only a changed text, so the frequent refreshes leave an unchanged label alone.
  if (platform::Text* label = t.get(); label && label->text != text) label->text = std::move(text);
}

void ShowDots(std::vector<platform::Handle<platform::Image>>& dots, int on, int shown, const std::string& spriteOn,
              const std::string& spriteOff) {
  // With 5 dots, on = 2 and shown = 4, dots 0 and 1 are lit, 2 and 3 are unlit and dot 4 is
  // hidden.
  for (int k = 0; k < static_cast<int>(dots.size()); ++k) {
    platform::Image* dot = dots[static_cast<size_t>(k)].get();
    if (!dot) continue;
    dot->gameObject()->SetActive(k < shown);
    dot->sprite = k < on ? spriteOn : spriteOff;
  }
}

// The buy button's look for the entry's price; `price` below 0: nothing left to buy.
void ShowPrice(const platform::Handle<PriceTag>& tag, int price) {
  if (PriceTag* t = tag.get()) {
    if (price >= 0) t->SetPrice(price);
    else t->ClearPrice();
  }
}

platform::Transform* Of(const platform::Handle<platform::Button>& b) {
  return b ? b->transform() : nullptr;
}

// What the player sees of a purchase: the step's pip pops as it fills, the
// button beats, the coins leave the counter for the button.
void Bought(int price, const std::vector<platform::Handle<platform::Image>>* dots, int filled,
            platform::Transform* button, const platform::Handle<platform::Transform>& counter) {
  // `filled` is the zero-based step just bought, which equals the count owned before: with 2
  // owned, the third pip pops. A null list or -1 means the card has no pips.
  if (dots && filled >= 0 && filled < static_cast<int>(dots->size()))
    if (platform::Image* dot = (*dots)[static_cast<size_t>(filled)].get()) PurchaseFeel::Pop(dot->transform());
  PurchaseFeel::Pulse(button);
  PurchaseFeel::Spend(price, counter.get(), button);
}

void NotEnough() {
  // The sound plays even where no popup exists in the scene.
  ShopSounds::Play(ShopSounds::kNotEnoughCoin);
  if (NotEnoughCoins* popup = NotEnoughCoins::Instance()) popup->ShowUp();
}

}  // namespace

void ShopSounds::Play(std::string_view res) {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(res);
}

// ---- the fortress wall -------------------------------------------------------------

std::string ShopItemUpgrade::BonusText(float extra) {
  // The stored fraction sums twentieths as floats: 0.6 reads 0.6000001.
  const long percent = std::lround(static_cast<double>(extra) * 100);
  return Chinese() ? "增加: " + std::to_string(percent) + "% 生命值"
                   : "Current: " + std::to_string(percent) + "% Health";
}

void ShopItemUpgrade::Start() {
  // Without economy data the card keeps the limits its fields already hold.
  if (Upgrades::HasEconomy()) {
    const Economy::Wall& wall = Upgrades::Prices().wall;
    maxUpgrade = wall.maxUpgrade;
    StrongPerUpgrade = wall.StrongPerUpgrade;
  }
  SetText(nameTxt, Chinese() ? itemNamech : itemName);
  SetText(coinTxt, std::to_string(coinPrice));
  Refresh();
}

void ShopItemUpgrade::Refresh() {
  const int bought = Upgrades::WallStepsBought();
  // Every step has its own price, dearer than the one before.
  if (Upgrades::HasEconomy() && bought < maxUpgrade) coinPrice = Upgrades::Prices().wall.StepPrice(std::max(0, bought));
  SetText(currentExtraTxt, BonusText(Keys::StrongWallExtra.Get()));
  const bool full = bought >= maxUpgrade;
  if (full) {
    SetText(coinTxt, Chinese() ? "满级" : "MAX");
    if (nextUpgradeTxt) nextUpgradeTxt->gameObject()->SetActive(false);
  } else {
    SetText(coinTxt, std::to_string(coinPrice));
    if (nextUpgradeTxt) {
      nextUpgradeTxt->gameObject()->SetActive(true);
      SetText(nextUpgradeTxt, '+' + std::to_string(StrongPerUpgrade) + '%');
    }
  }
  // -1 clears the price without writing to the label, which is why the text for a full wall is set
  // above.
  ShowPrice(priceTag, full ? -1 : coinPrice);
  if (upgradeButton) {
    upgradeButton->SetInteractable(!full);
    // The picture goes as well as the press, so a full wall shows no button at all.
    if (platform::Image* face = upgradeButton->gameObject()->GetComponent<platform::Image>()) face->SetEnabled(!full);
  }
  ShowDots(upgradeDots, full ? maxUpgrade : bought, maxUpgrade, dotImageOn, dotImageOff);
}

Purchase ShopItemUpgrade::Upgrade() {
  // Price and step are read before buying: Refresh moves coinPrice on to the next step, and the
  // effects must show the coins paid and the pip just filled.
  const int price = coinPrice;
  const int step = Upgrades::WallStepsBought();
  const Purchase result = Upgrades::BuyWallStep();
  switch (result) {
    case Purchase::Bought:
      ShopSounds::Play(ShopSounds::kUpgrade);
      i = Wallet::Coins();
      Refresh();
      // Comes after Refresh, so the pip already wears its lit sprite when it pops.
      Bought(price, &upgradeDots, step, Of(upgradeButton), coinCounter);
      return result;
    case Purchase::NotEnoughCoins: NotEnough(); break;
    // Neither case gets a sound or a popup; the refresh below brings the card up to date.
    case Purchase::AtLimit:
    case Purchase::NoPrices: break;
  }
  Refresh();
  return result;
}

// ---- a soldier type -----------------------------------------------------------------

void ShopCharacterUpgrade::Start() { Refresh(); }

void ShopCharacterUpgrade::Refresh() {
  // A negative index means that every step is bought; the price, button and dots below all follow
  // from it.
  const int next = Upgrades::NextSoldierStep(characterID, UpgradeSteps);
  const int steps = static_cast<int>(UpgradeSteps.size());
  if (next >= 0) {
    const UpgradeStep& step = UpgradeSteps[static_cast<size_t>(next)];
    SetText(price, std::to_string(step.price));
    ShowPrice(priceTag, step.price);
    if (upgradeRangeDamageStep) {
      upgradeRangeDamageStep->gameObject()->SetActive(true);
      SetText(upgradeRangeDamageStep, '+' + std::to_string(step.rangeDamageStep));
    }
  } else {
    SetText(price, Chinese() ? "满级" : "MAX");
    ShowPrice(priceTag, -1);
    if (upgradeRangeDamageStep) upgradeRangeDamageStep->gameObject()->SetActive(false);
  }
  // At the last step the button goes as the wall's does: "MAX" alone, nothing to press.
  if (upgradeButton) {
    upgradeButton->SetInteractable(next >= 0);
    if (platform::Image* face = upgradeButton->gameObject()->GetComponent<platform::Image>()) face->SetEnabled(next >= 0);
  }
  // The index of the next step is also the number bought: next = 3 lights dots 0 to 2. With none
  // left, all are lit.
  ShowDots(upgradeDots, next >= 0 ? next : steps, steps, dotImageOn, dotImageOff);
  const std::string extra = std::to_string(Keys::UpgradeRangeDamage.Get(characterID));
  SetText(totolExtraDamage, Chinese() ? "额外伤害 = " + extra : "Extra Damage = " + extra);
}

Purchase ShopCharacterUpgrade::Upgrade() {
  // Asked before buying, because the same question afterwards would give the following step. With
  // no step left the cost is 0 and is never shown.
  const int step = Upgrades::NextSoldierStep(characterID, UpgradeSteps);
  const int cost = step >= 0 ? UpgradeSteps[static_cast<size_t>(step)].price : 0;
  const Purchase result = Upgrades::BuySoldierStep(characterID, UpgradeSteps);
  if (result == Purchase::NotEnoughCoins) NotEnough();
  if (result == Purchase::Bought) {
    ShopSounds::Play(ShopSounds::kUpgrade);
    AdShow::AdInGame();
    i = Wallet::Coins();
  }
  // Runs for every result, and before the effects, so that the pop starts from the updated dots.
  Refresh();
  if (result == Purchase::Bought) Bought(cost, &upgradeDots, step, Of(upgradeButton), coinCounter);
  return result;
}

// ---- a boost kind --------------------------------------------------------------------

void ShopItemReward::Start() {
  // The price is the same for each purchase of a boost, so it is read once here and not in a
  // refresh.
  if (Upgrades::HasEconomy()) {
    const Economy::BoostItem& item = Upgrades::Prices().Boost(itemType);
    coinPrice = item.coinPrice;
    rewardedUnit = item.rewardedUnit;
  }
  RefreshStock();
  SetText(rewardedAmountTxt, '+' + std::to_string(rewardedUnit));
  SetText(coinTxt, std::to_string(coinPrice));
  ShowPrice(priceTag, coinPrice);
  SetText(nameTxt, Chinese() ? itemNamech : itemName);
}

// The stock may have changed while the card was hidden, so it is read again each time the card
// shows.
void ShopItemReward::OnEnable() { RefreshStock(); }

void ShopItemReward::RefreshStock() {
  const std::string count = std::to_string(Upgrades::BoostStock(itemType));
  SetText(currentAmountTxt, Chinese() ? "已拥有: " + count : "Remain: " + count);
}

Purchase ShopItemReward::UseCoin() {
  const Purchase result = Upgrades::BuyBoostItem(itemType);
  if (result == Purchase::NotEnoughCoins) {
    NotEnough();
    AdShow::AdCom();
  }
  if (result == Purchase::Bought) {
    AdShow::AdInGame();
    i = Wallet::Coins();
    RefreshStock();
    ShopSounds::Play(ShopSounds::kPurchased);
    // A boost has no steps and so no pips; the owned count pops in their place. coinPrice is still
    // the price paid, as nothing here changes it.
    Bought(coinPrice, nullptr, -1, Of(buyButton), coinCounter);
    if (currentAmountTxt) PurchaseFeel::Pop(currentAmountTxt->transform(), 1.25f);
  }
  return result;
}

// ---- the tabs ------------------------------------------------------------------------

void ShopManager::Start() { MarkActive(0); }

void ShopManager::MarkActive(int tab) {
  // Both tabs are dimmed first, so at most one ends up lit; an index other than 0 or 1 lights
  // neither.
  if (upgradeBut) upgradeBut->sprite = buttonInActiveImage;
  if (buyCoinBut) buyCoinBut->sprite = buttonInActiveImage;
  if (tab == 0 && upgradeBut) upgradeBut->sprite = buttonActiveImage;
  if (tab == 1 && buyCoinBut) buyCoinBut->sprite = buttonActiveImage;
}

void ShopManager::SwichPanel(const platform::GameObject* content) {
  // A tab's number is its content's place in shopPanels. Null or unlisted content leaves the lit
  // tab as it was, but the click still sounds.
  for (size_t k = 0; k < shopPanels.size(); ++k)
    if (content && shopPanels[k].get() == content) {
      MarkActive(static_cast<int>(k));
      break;
    }
  // The scene's SoundManager plays the click where there is one; otherwise the music player does.
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  else ShopSounds::Play("Sounds/Button");
  AdShow::AdInGame();
}

}  // namespace game
