/*
 * Runs the cosmetic shop screens. Coin purchases and choices pass from a panel to a SkinShelf, a
 * value built anew for each call from the panel's handles; the shelf asks the progression code and
 * then has the cards redraw from the stored state, so no panel keeps its own record of what is
 * owned. Coin labels are fed both by a wallet subscription made in Init and by direct refreshes.
 * The video shop works in two steps: tempId carries the item from the confirmation to the video
 * request, and the answer arrives in a static function that needs no open panel.
 */
#include "home/SkinShopPanel.h"

#include <utility>

#include "audio/BKMusic.h"
#include "home/GiftPanels.h"
#include "home/MainPanel.h"
#include "home/PriceTag.h"
#include "home/ShopCover.h"
#include "home/WearEquip.h"
#include "host/AdShow.h"
#include "panels/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/BrawnManager.h"
#include "progression/Upgrades.h"

namespace game {

void SkinClick() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(MainPanel::kButtonSound);
}

namespace {

// A handle that yields no button is skipped, so a layout may leave a button out without its
// panel's Init failing.
template <class Call>
void Bind(const platform::Handle<platform::Button>& b, Call call) {
  if (platform::Button* button = b.get()) button->onClick.AddListener(call);
}

void SetCoins(const platform::Handle<platform::Text>& label) {
  if (platform::Text* t = label.get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

// Close and get-coins, each followed by the click.
template <class P>
void BindCoinPanel(P& panel) {
  // HidePanel finds the panel by its type P, so the listener captures nothing and cannot hold a
  // stale pointer.
  Bind(panel.CloseBtn, [] {
    UIManager::Instance().HidePanel<P>();
    SkinClick();
  });
  Bind(panel.GetCoinsBtn, [] {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    SkinClick();
  });
}


}  // namespace

// ---- one family's cards ------------------------------------------------------------

void SkinShelf::Refresh() const {
  for (const auto& handle : items)
    if (SkinItem* item = handle.get()) item->UpdateState(static_cast<int>(Skins::State(family, item->id)));
}

// Only Bought returns true, and the callers refresh their coin label on that. NotEnoughCoins
// leaves the cards as they are; the other two refusals redraw them, since a card that offered the
// purchase may have been out of date.
bool SkinShelf::Buy(int id) const {
  if (sound) SkinClick();
  switch (Upgrades::BuySkin(family, id)) {
    case Purchase::Bought:
      // The purchase is written to the store before any screen work, so it does not depend on
      // which panels exist.
      platform::Prefs::Save();
      if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeCoins();
      // The cards take their new state before the effects run, because Bought animates the use
      // button of a card that showed its buy button until now.
      Refresh();
      Bought(id);
      return true;
    case Purchase::NotEnoughCoins:
      UIManager::Instance().ShowPanel<GetCoinsPanel>();
      return false;
    case Purchase::AtLimit:  // owned already: nothing charged, nothing demoted
    case Purchase::NoPrices:
      Refresh();
      return false;
  }
  // Reached only by a value outside the cases above; it counts as not bought.
  return false;
}

void SkinShelf::Bought(int id) const {
  if (sound) {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(kPurchasedSound);
  }
  for (const auto& handle : items) {
    SkinItem* item = handle.get();
    // The loop goes on after a match, so if two cards carry the same id, both play the effect.
    if (!item || item->id != id) continue;
    // The card's new button (use) beats where the buy button was, and the coins go to it.
    platform::Transform* button = item->UseBtn ? item->UseBtn->transform() : item->transform();
    PurchaseFeel::Pulse(button);
    PurchaseFeel::Spend(item->price, counter ? counter->transform() : nullptr, button);
  }
}

bool SkinShelf::Use(int id) const {
  if (sound) SkinClick();
  const SkinUse done = Skins::Use(family, id);
  if (done != SkinUse::Used)
    platform::Log::Warningf("skins: item {} cannot be used ({})", id,
                            done == SkinUse::NotOwned ? "not owned" : "no such item");
  // Runs after a refusal too, which brings the cards back in line with the store.
  Refresh();
  return done == SkinUse::Used;
}

// ---- fortress skins ----------------------------------------------------------------

SkinShelf SkinShopPanel::Shelf() const { return {SkinFamily::Fortress, true, skinItems, coins}; }

namespace {
// The coin label follows the balance, whoever changes it (the coin gift over the shop).
template <class P>
Wallet::Subscription FollowCoins(P& panel) {
  // The listener holds a handle instead of the reference, so a balance change that arrives after
  // the panel is gone finds null and does nothing.
  platform::Handle<P> self(&panel);
  return Wallet::Subscribe([self](Currency currency, int32_t) {
    if (P* p = self.get(); p && currency == Currency::Coins) p->ChangeCoins();
  });
}
}  // namespace

void SkinShopPanel::Init() {
  ChangeCoins();
  wallet_ = FollowCoins(*this);
  BindCoinPanel(*this);
  // Must come before RefItem: the cards read their state from the store, so the default has to be
  // settled first.
  Skins::EnsureDefault(SkinFamily::Fortress);
  RefItem();
}

void SkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // The cover is opened and closed under the same panel name; both calls must keep using
  // kPanelName to stay paired.
  ShopCover::Open(kPanelName, (coins ? coins->transform() : nullptr));
  AdShow::AdCom();
}

void SkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  ShopCover::Close(kPanelName);
  AdShow::AdHome();
}

void SkinShopPanel::Buy(int id) {
  if (Shelf().Buy(id)) ChangeCoins();
}

void SkinShopPanel::Use(int id) { Shelf().Use(id); }
void SkinShopPanel::ChangeCoins() { SetCoins(coins); }
void SkinShopPanel::RefItem() { Shelf().Refresh(); }

// ---- role skins and wears ----------------------------------------------------------

SkinShelf ShopPanel::RoleShelf() const { return {SkinFamily::Role, true, skinItems, coins}; }
// The values follow the field order of SkinShelf: family, sound, items, counter. Reordering those
// fields would break this list; the false here is what silences wears.
SkinShelf ShopPanel::WearShelf() const { return {SkinFamily::Wear, false, wearItems, coins}; }

void ShopPanel::Init() {
  ChangeCoins();
  wallet_ = FollowCoins(*this);
  BindCoinPanel(*this);
  platform::Handle<ShopPanel> self(this);
  Bind(RoleBtn, [self] {
    // The click is outside the check, so it sounds even when the panel has gone.
    if (ShopPanel* p = self.get()) p->ChangeRoleForm();
    SkinClick();
  });
  Bind(WearBtn, [self] {
    if (ShopPanel* p = self.get()) p->ChangeWearForm();
    SkinClick();
  });
  // Only the role family is given a default here; the wear cards are simply drawn from their
  // stored state.
  Skins::EnsureDefault(SkinFamily::Role);
  RefItem();
  RefWearItem();
}

void ShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  ShopCover::Open(kPanelName, (coins ? coins->transform() : nullptr));
  AdShow::AdCom();
}

void ShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  ShopCover::Close(kPanelName);
  AdShow::AdHome();
}

void ShopPanel::Buy(int id) {
  if (RoleShelf().Buy(id)) ChangeCoins();
}
void ShopPanel::Use(int id) { RoleShelf().Use(id); }

void ShopPanel::BuyWear(int id) {
  if (WearShelf().Buy(id)) ChangeCoins();
}

void ShopPanel::UseWear(int id) {
  // The hero on the home page puts it on at once.
  if (WearShelf().Use(id))
    for (WearEquip* hero : platform::FindObjectsOfType<WearEquip>()) hero->Refresh();
}

// Page and lit face change together, and each handle is checked by itself, so a missing object
// does not stop the other three from switching. ChangeWearForm is the exact mirror.
void ShopPanel::ChangeRoleForm() {
  if (platform::GameObject* f = RoleForm.get()) f->SetActive(true);
  if (platform::GameObject* f = WearForm.get()) f->SetActive(false);
  if (platform::GameObject* lit = roleLit.get()) lit->SetActive(true);
  if (platform::GameObject* lit = wearLit.get()) lit->SetActive(false);
}

void ShopPanel::ChangeWearForm() {
  if (platform::GameObject* f = RoleForm.get()) f->SetActive(false);
  if (platform::GameObject* f = WearForm.get()) f->SetActive(true);
  if (platform::GameObject* lit = roleLit.get()) lit->SetActive(false);
  if (platform::GameObject* lit = wearLit.get()) lit->SetActive(true);
}

void ShopPanel::ChangeCoins() { SetCoins(coins); }
void ShopPanel::RefItem() { RoleShelf().Refresh(); }
void ShopPanel::RefWearItem() { WearShelf().Refresh(); }

// ---- quill skins for videos --------------------------------------------------------

void UnlockSkinShopPanel::Init() {
  Bind(CloseBtn, [] {
    UIManager::Instance().HidePanel<UnlockSkinShopPanel>();
    SkinClick();
  });
  platform::Handle<UnlockSkinShopPanel> self(this);
  Bind(unLockBtn, [self] {
    if (UnlockSkinShopPanel* p = self.get()) p->UnLockSkin();
    SkinClick();
  });
  Bind(unlockCloseBtn, [self] {
    if (UnlockSkinShopPanel* p = self.get()) p->HideUnlock();
    SkinClick();
  });
  // The confirmation starts closed, whatever state it was authored in; UnLock opens it.
  HideUnlock();
  Skins::EnsureDefault(SkinFamily::Quill);
  RefItem();
}

void UnlockSkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  ShopCover::Open(kPanelName, nullptr);
  AdShow::AdCom();
}

void UnlockSkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  ShopCover::Close(kPanelName);
  AdShow::AdHome();
}

void UnlockSkinShopPanel::UnLock(int id) {
  tempId = id;
  if (platform::GameObject* form = unlockForm.get()) form->SetActive(true);
}

void UnlockSkinShopPanel::UnLockSkin() {
  // The id is copied now and travels with the request. If the player asks for item 5 while the
  // video for item 3 is pending, tempId becomes 5 but the answer still unlocks 3.
  const int id = tempId;
  AdShow::RewardedVideo(VideoPlacement::unlockSkin, [id](bool watched) { Rewarded(id, watched); });
}

// Three outcomes follow a watched video. A new skin gives unlocked and owned: the confirmation
// closes and kWatched shows. One held already gives owned alone: it closes with kOwned. An unknown
// id gives neither: the confirmation stays as it was and kFailed shows.
void UnlockSkinShopPanel::Rewarded(int id, bool watched) {
  if (!watched) {
    AdShow::AdAlert(kFailed, kFailedEn);
    return;
  }
  // The skin first: it is the player's whatever became of the screen.
  const bool unlocked = Skins::Unlock(SkinFamily::Quill, id);
  const bool owned = unlocked || Skins::Owns(SkinFamily::Quill, id);
  if (!unlocked)
    platform::Log::Warningf("skins: quill item {} was not unlocked ({})", id, owned ? "owned already" : "no such item");
  if (UnlockSkinShopPanel* shop = UIManager::Instance().GetPanel<UnlockSkinShopPanel>()) {
    shop->RefItem();
    if (owned) shop->HideUnlock();
  }
  // The player always sees how the video ended.
  if (unlocked)
    AdShow::AdAlert(kWatched, kWatchedEn);
  else if (owned)
    AdShow::AdAlert(kOwned, kOwnedEn);
  else
    AdShow::AdAlert(kFailed, kFailedEn);
}

void UnlockSkinShopPanel::Use(int id) {
  SkinClick();
  const SkinUse done = Skins::Use(SkinFamily::Quill, id);
  if (done != SkinUse::Used) platform::Log::Warningf("skins: quill item {} cannot be used (not owned)", id);
  RefItem();
}

void UnlockSkinShopPanel::RefItem() {
  for (const auto& handle : skinItems)
    if (UnlockSkinItem* item = handle.get())
      item->UpdateState(static_cast<int>(Skins::State(SkinFamily::Quill, item->id)));
}

// tempId is left alone; the next UnLock overwrites it.
void UnlockSkinShopPanel::HideUnlock() {
  if (platform::GameObject* form = unlockForm.get()) form->SetActive(false);
}

}  // namespace game
