/*
 * Connects the cards of the skin, wear and video-unlock shops to the panels that own the
 * purchases. A card decides nothing itself: a click looks up the open shop panel and passes on the
 * card's id, and UpdateState switches the card's widgets to the state it is given. Start binds the
 * buttons once, and the virtual Buy, Use and PriceLabel let a wear card reuse the same wiring.
 */
#include "home/SkinItem.h"

#include "home/SkinShopPanel.h"
#include "panels/UIManager.h"

namespace game {

namespace {

void Show(const platform::Handle<platform::Button>& b, bool shown) {
  if (platform::Button* button = b.get()) button->gameObject()->SetActive(shown);
}

// A template so that each lambda can be passed as it is; a handle with no button behind it is
// skipped.
template <class Call>
void Bind(const platform::Handle<platform::Button>& b, Call call) {
  if (platform::Button* button = b.get()) button->onClick.AddListener(call);
}

}  // namespace

// ---- coin cards ---------------------------------------------------------------------

void SkinItem::UpdateState(int newState) {
  state = newState;
  // The value is recorded before this test, so UpdateState(3) leaves state at 3 while the card
  // keeps its previous look.
  if (newState < 0 || newState > 2) return;
  if (platform::GameObject* p = priceObj.get()) p->SetActive(newState == 0);
  Show(buyBtn, newState == 0);
  Show(UseBtn, newState == 1);
  Show(UsedBtn, newState == 2);
}

std::string SkinItem::PriceLabel() const { return std::to_string(price); }

// Reads price once for both the label and the tag, so it has to be set before Start runs; a later
// change to the field alone does not reach either.
void SkinItem::Start() {
  if (priceText) priceText->text = PriceLabel();
  if (PriceTag* tag = priceTag.get()) tag->SetPrice(price);
  platform::Handle<SkinItem> self(this);
  Bind(buyBtn, [self] {
    if (SkinItem* item = self.get()) item->Buy();
  });
  Bind(UseBtn, [self] {
    if (SkinItem* item = self.get()) item->Use();
  });
}

// Any family but Role goes to SkinShopPanel. A wear card does not get here, because WearItem
// overrides both Buy and Use to call ShopPanel.
void SkinItem::Buy() {
  UIManager& ui = UIManager::Instance();
  if (family == SkinFamily::Role) {
    if (ShopPanel* shop = ui.GetPanel<ShopPanel>()) shop->Buy(id);
  } else if (SkinShopPanel* shop = ui.GetPanel<SkinShopPanel>()) {
    shop->Buy(id);
  }
}

void SkinItem::Use() {
  UIManager& ui = UIManager::Instance();
  if (family == SkinFamily::Role) {
    if (ShopPanel* shop = ui.GetPanel<ShopPanel>()) shop->Use(id);
  } else if (SkinShopPanel* shop = ui.GetPanel<SkinShopPanel>()) {
    shop->Use(id);
  }
}

std::string WearItem::PriceLabel() const { return std::to_string(price); }

void WearItem::Buy() {
  if (ShopPanel* shop = UIManager::Instance().GetPanel<ShopPanel>()) shop->BuyWear(id);
}

void WearItem::Use() {
  if (ShopPanel* shop = UIManager::Instance().GetPanel<ShopPanel>()) shop->UseWear(id);
}

// ---- video cards --------------------------------------------------------------------

void UnlockSkinItem::UpdateState(int newState) {
  state = newState;
  Show(unlockBtn, newState == 0);
  Show(unlockedBtn, newState == 1 || newState == 2);
  if (platform::GameObject* mark = usedMark.get()) mark->SetActive(newState == 2);
}

void UnlockSkinItem::Start() {
  platform::Handle<UnlockSkinItem> self(this);
  Bind(unlockBtn, [self] {
    UnlockSkinItem* item = self.get();
    if (!item) return;
    // The id is read at the click, not when the listener is bound, so an id assigned after Start
    // still takes effect.
    if (UnlockSkinShopPanel* shop = UIManager::Instance().GetPanel<UnlockSkinShopPanel>()) shop->UnLock(item->id);
    SkinClick();
  });
  Bind(unlockedBtn, [self] {
    UnlockSkinItem* item = self.get();
    if (!item) return;
    if (UnlockSkinShopPanel* shop = UIManager::Instance().GetPanel<UnlockSkinShopPanel>()) shop->Use(item->id);
  });
}

}  // namespace game
