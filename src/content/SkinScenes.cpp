#include "content/SkinScenes.h"

#include <string>
#include <string_view>

#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/LabelOutline.h"
#include "content/SkinArt.h"
#include "content/SkinData.h"
#include "content/UiBuilder.h"
#include "home/MainPanel.h"
#include "home/SkinShopPanel.h"
#include "panels/UIManager.h"
#include "home/WearEquip.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"

namespace game::SkinScenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using ui::kGold;
using ui::Mid;
using ui::Place;

namespace {

using ui::Outlined;

constexpr float kCardPitch = 224;
constexpr float kCardsY = -56;

platform::Button* WideButton(std::string name, Transform* parent, const Place& place, const char* sprite,
                             std::string_view caption) {
  platform::Button* b = ui::ButtonBox(std::move(name), parent, place, sprite, nullptr);
  Outlined("Caption", b->transform(), Mid(0, 3, place.size.x - 24, place.size.y * 0.62f), caption,
           static_cast<int>(place.size.y * 0.46f));
  return b;
}

float CardX(size_t k, size_t count) { return (static_cast<float>(k) - (static_cast<float>(count) - 1) / 2) * kCardPitch; }

const char* Name(const SkinLook& look) { return Tr(look.zh.c_str(), look.en.c_str()); }

// The card's frame, picture and name; returns the card's object.
GameObject* CardFrame(Transform* parent, size_t k, size_t count, const SkinLook& look) {
  GameObject* card = ui::ImageBox("Card" + std::to_string(k), parent, Mid(CardX(k, count), kCardsY, 210, 290),
                                  SkinArt::kCard);
  GameObject* icon = ui::ImageBox("Icon", card->transform(), Mid(0, 52, 180, 140), look.icon);
  icon->GetComponent<platform::Image>()->preserveAspect = true;
  Outlined("Name", card->transform(), Mid(0, -36, 190, 36), Name(look), 26);
  return card;
}

// A coin card: the price and buy button, the use button, the in-use badge.
template <class Item>
Item* CoinCard(Transform* parent, size_t k, size_t count, const SkinLook& look) {
  GameObject* card = CardFrame(parent, k, count, look);
  auto* item = card->AddComponent<Item>();
  item->id = static_cast<int>(k);
  item->price = look.price;
  Transform* t = card->transform();
  GameObject* price = ui::Element("Price", t, Mid(0, -76, 190, 36));
  ui::ImageBox("Coin", price->transform(), Mid(-46, 0, 34, 34), HomeArt::kIconCoin);
  item->priceText = Outlined("Text", price->transform(), Mid(22, 0, 110, 34), "", 26, kGold);
  item->priceObj = price;
  item->buyBtn = WideButton("Buy", t, Mid(0, -118, 170, 56), HomeArt::kButtonGreen, Tr("购买", "Buy"));
  item->UseBtn = WideButton("Use", t, Mid(0, -104, 170, 56), HomeArt::kButtonBlue, Tr("使用", "Use"));
  platform::Button* used = ui::ButtonBox("Used", t, Mid(0, -104, 170, 56), SkinArt::kUsed, nullptr);
  // Right of the badge's tick.
  Outlined("Caption", used->transform(), Mid(16, 3, 112, 34), Tr("使用中", "In use"), 26);
  item->UsedBtn = used;
  return item;
}

// The board every shop shares: the dim, the board, the title, the three shop
// tabs with `lit` lit, the close button. Returns the board's transform.
struct Board {
  Transform* form;
  platform::Button* close;
};

enum class Tab { Fortress, Role, Quill };

template <class P>
void GoTo(Tab tab) {
  UIManager& ui = UIManager::Instance();
  ui.HidePanel<P>();
  switch (tab) {
    case Tab::Fortress: ui.ShowPanel<SkinShopPanel>(); break;
    case Tab::Role: ui.ShowPanel<ShopPanel>(); break;
    case Tab::Quill: ui.ShowPanel<UnlockSkinShopPanel>(); break;
  }
  SkinClick();
}

template <class P>
Board BuildBoard(GameObject& go, P* panel, Tab lit, std::string_view title) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.6f, {930, 600}, SkinArt::kBoard);
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  Outlined("Title", form, Mid(0, 262, 420, 50), title, 36, kGold);
  const std::pair<Tab, const char*> tabs[] = {{Tab::Fortress, Tr("城墙", "Fortress")},
                                              {Tab::Role, Tr("士兵", "Soldiers")},
                                              {Tab::Quill, Tr("弩", "Crossbow")}};
  float x = -240;
  for (auto [tab, caption] : tabs) {
    const bool on = tab == lit;
    platform::Button* b = ui::ButtonBox(std::string("Tab") + (tab == Tab::Fortress ? "Fortress"
                                                              : tab == Tab::Role   ? "Role"
                                                                                   : "Quill"),
                                        form, Mid(x, 190, 220, 60), on ? SkinArt::kTabLit : SkinArt::kTab, nullptr);
    Outlined("Caption", b->transform(), Mid(0, 2, 190, 38), caption, 28, on ? kGold : Color::White());
    if (!on) {
      const Tab to = tab;
      b->onClick.AddListener([to] { GoTo<P>(to); });
    }
    x += 240;
  }
  platform::Button* close = ui::ButtonBox("Close", form, Mid(440, 272, 84, 84), HomeArt::kRoundRed, nullptr);
  ui::ImageBox("Icon", close->transform(), Mid(0, 3, 48, 48), HomeArt::kIconClose);
  return {form, close};
}

// The coin pill, top left of the board; the pill itself opens the coin gift.
platform::Button* CoinPill(Transform* form, platform::Handle<platform::Text>& coins) {
  platform::Button* pill = ui::ButtonBox("Coins", form, Mid(-330, 262, 222, 64), HomeArt::kPillCoin, nullptr);
  coins = Outlined("Count", pill->transform(), Mid(10, 2, 106, 40), "0", 30, kGold);
  return pill;
}

void BuildSkinShop(GameObject& go) {
  auto* panel = go.AddComponent<SkinShopPanel>();
  Board b = BuildBoard(go, panel, Tab::Fortress, Tr("城墙皮肤", "Fortress skins"));
  panel->CloseBtn = b.close;
  panel->GetCoinsBtn = CoinPill(b.form, panel->coins);
  const std::vector<SkinLook>& looks = SkinData::Loaded().Of(SkinFamily::Fortress);
  for (size_t k = 0; k < looks.size(); ++k) panel->skinItems.emplace_back(CoinCard<SkinItem>(b.form, k, looks.size(), looks[k]));
}

void BuildShop(GameObject& go) {
  auto* panel = go.AddComponent<ShopPanel>();
  Board b = BuildBoard(go, panel, Tab::Role, Tr("士兵与装扮", "Soldiers & wear"));
  panel->CloseBtn = b.close;
  panel->GetCoinsBtn = CoinPill(b.form, panel->coins);
  // The two pages' own tabs, under the shops' tabs.
  auto pageTab = [&](const char* name, float x, std::string_view caption, platform::Handle<GameObject>& lit) {
    platform::Button* t = ui::ButtonBox(name, b.form, Mid(x, 122, 200, 50), SkinArt::kTab, nullptr);
    lit = ui::ImageBox("Lit", t->transform(), Mid(0, 0, 200, 50), SkinArt::kTabLit);
    lit->GetComponent<platform::Image>()->raycastTarget = false;
    Outlined("Caption", t->transform(), Mid(0, 2, 176, 32), caption, 24);
    return t;
  };
  panel->RoleBtn = pageTab("RoleBtn", -110, Tr("士兵皮肤", "Soldier skins"), panel->roleLit);
  panel->WearBtn = pageTab("WearBtn", 110, Tr("英雄装扮", "Hero's wear"), panel->wearLit);
  GameObject* roleForm = ui::Stretched("RoleForm", b.form);
  GameObject* wearForm = ui::Stretched("WearForm", b.form);
  panel->RoleForm = roleForm;
  panel->WearForm = wearForm;
  const std::vector<SkinLook>& roles = SkinData::Loaded().Of(SkinFamily::Role);
  for (size_t k = 0; k < roles.size(); ++k)
    panel->skinItems.emplace_back(CoinCard<SkinItem>(roleForm->transform(), k, roles.size(), roles[k]));
  for (const auto& item : panel->skinItems) item->family = SkinFamily::Role;
  const std::vector<SkinLook>& wears = SkinData::Loaded().Of(SkinFamily::Wear);
  for (size_t k = 0; k < wears.size(); ++k)
    panel->wearItems.emplace_back(CoinCard<WearItem>(wearForm->transform(), k, wears.size(), wears[k]));
  panel->ChangeRoleForm();
}

void BuildUnlockShop(GameObject& go) {
  auto* panel = go.AddComponent<UnlockSkinShopPanel>();
  Board b = BuildBoard(go, panel, Tab::Quill, Tr("弩皮肤", "Crossbow skins"));
  panel->CloseBtn = b.close;
  Outlined("Hint", b.form, Mid(0, 126, 700, 36), Tr("观看视频解锁新皮肤", "Watch a video to unlock a skin"), 26);
  const std::vector<SkinLook>& looks = SkinData::Loaded().Of(SkinFamily::Quill);
  for (size_t k = 0; k < looks.size(); ++k) {
    GameObject* card = CardFrame(b.form, k, looks.size(), looks[k]);
    auto* item = card->AddComponent<UnlockSkinItem>();
    item->id = static_cast<int>(k);
    Transform* t = card->transform();
    // The video picture sits at the left of the button's face, the caption beside it.
    platform::Button* unlock = ui::ButtonBox("Unlock", t, Mid(0, -104, 170, 56), HomeArt::kBtnFree, nullptr);
    Outlined("Caption", unlock->transform(), Mid(24, 3, 108, 34), Tr("解锁", "Unlock"), 26);
    item->unlockBtn = unlock;
    item->unlockedBtn = WideButton("Unlocked", t, Mid(0, -104, 170, 56), HomeArt::kButtonBlue, Tr("使用", "Use"));
    platform::Button* unlocked = item->unlockedBtn.get();
    GameObject* mark = ui::ImageBox("InUse", unlocked->transform(), Mid(0, -1, 178, 62), SkinArt::kUsed);
    Outlined("Caption", mark->transform(), Mid(16, 3, 116, 34), Tr("使用中", "In use"), 26);
    item->usedMark = mark;
    panel->skinItems.emplace_back(item);
  }
  // The confirmation page over the cards.
  GameObject* confirm = ui::Stretched("UnlockForm", b.form);
  ui::AddImage(confirm, "", Color(0.05f, 0.03f, 0.02f, 0.5f));  // keeps taps off the cards
  GameObject* box = ui::ImageBox("Box", confirm->transform(), Mid(0, -20, 520, 340), SkinArt::kConfirm);
  Outlined("Title", box->transform(), Mid(0, 118, 440, 48), Tr("解锁皮肤", "Unlock the skin"), 34, kGold);
  ui::ImageBox("Video", box->transform(), Mid(0, 30, 96, 96), HomeArt::kIconVideo);
  Outlined("Text", box->transform(), Mid(0, -44, 460, 36), Tr("看完视频即可获得", "Watch a video to get it"), 26);
  platform::Button* watch = ui::ButtonBox("Watch", box->transform(), Mid(0, -122, 240, 80), HomeArt::kBtnFree, nullptr);
  Outlined("Caption", watch->transform(), Mid(34, 3, 150, 46), Tr("观看", "Watch"), 34);
  panel->unLockBtn = watch;
  platform::Button* close = ui::ButtonBox("Close", box->transform(), Mid(236, 150, 72, 72), HomeArt::kRoundRed, nullptr);
  ui::ImageBox("Icon", close->transform(), Mid(0, 3, 42, 42), HomeArt::kIconClose);
  panel->unlockCloseBtn = close;
  panel->unlockForm = confirm;
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

void Register() {
  // No skins data (a test's own content): no shops, and the home hides their button.
  if (!Skins::HasCatalog()) return;
  RegisterPanel<SkinShopPanel>(BuildSkinShop);
  RegisterPanel<ShopPanel>(BuildShop);
  RegisterPanel<UnlockSkinShopPanel>(BuildUnlockShop);
}

void DressHome(Transform* content) {
  // The hero by the road, left of the play button, in the chosen wear; he and the
  // button stay clear of the side columns on a 4:3 screen.
  GameObject* hero = ui::ImageBox("Hero", content, Mid(-225, -148, 150, 230), SkinArt::kHero);
  hero->GetComponent<platform::Image>()->raycastTarget = false;
  auto* equip = hero->AddComponent<WearEquip>();
  const std::vector<SkinLook>& wears = SkinData::Loaded().Of(SkinFamily::Wear);
  for (size_t k = 0; k < wears.size() && k < WearEquip::kMaxWears; ++k) {
    GameObject* wear = ui::ImageBox("Wear" + std::to_string(k), hero->transform(), Mid(0, 0, 150, 230), wears[k].wear);
    wear->GetComponent<platform::Image>()->raycastTarget = false;
    equip->wears.emplace_back(wear);
  }

  // The skins button on the grass right of the road: clear of the bush and the
  // stone there, and of the right column on a 4:3 screen.
  platform::Button* b = ui::ButtonBox("Skins", content, Mid(200, -178, 118, 118), SkinArt::kBtnSkins, [] {
    UIManager::Instance().ShowPanel<SkinShopPanel>();
    SkinClick();
  });
  Outlined("Caption", b->transform(), Mid(0, -65, 158, 30), Tr("皮肤", "Skins"), 24);
  if (!MainPanel::HasPanel(SkinShopPanel::kPanelName)) b->gameObject()->SetActive(false);
}

}  // namespace game::SkinScenes
