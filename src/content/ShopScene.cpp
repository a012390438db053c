#include "content/ShopScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "content/BattleArt.h"
#include "content/Content.h"
#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/LabelOutline.h"
#include "content/UiBuilder.h"
#include "home/GiftPanels.h"
#include "panels/NotEnoughCoins.h"
#include "home/ShopItems.h"
#include "home/ShopPanels.h"
#include "home/SmallDialogs.h"
#include "panels/UIManager.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace game::ShopScene {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::Vector2;
using ui::kGold;
using ui::kInk;
using ui::Mid;
using ui::Place;

namespace {

using ui::Outlined;

// The pictures of tools/art/shop.py.
constexpr const char* kBoard = "sprites/shop/board";        // 940 x 600
constexpr const char* kCard = "sprites/shop/card";          // 290 x 380
constexpr const char* kDotOn = "sprites/shop/dot_on";       // 30
constexpr const char* kDotOff = "sprites/shop/dot_off";
constexpr const char* kTabOn = "sprites/shop/tab_on";       // 230 x 72
constexpr const char* kTabOff = "sprites/shop/tab_off";
constexpr const char* kSliderBack = "sprites/shop/slider_back";  // 420 x 34
constexpr const char* kSliderFill = "sprites/shop/slider_fill";  // 404 x 20
constexpr const char* kSliderKnob = "sprites/shop/slider_knob";  // 56
constexpr const char* kMark = "sprites/shop/mark";               // 40
constexpr const char* kWallPicture = "sprites/fortress/tower";

platform::Text* Ink(const char* name, Transform* parent, const Place& place, std::string_view text, int size) {
  return ui::Label(name, parent, place, text, {size, kInk});
}

platform::Button* WideButton(const char* name, Transform* parent, const Place& place, const char* sprite,
                             std::string_view caption, std::function<void()> onClick = nullptr) {
  platform::Button* b = ui::ButtonBox(name, parent, place, sprite, std::move(onClick));
  const float h = place.size.y;
  Outlined("Caption", b->transform(), Mid(0, h * 0.05f, place.size.x - 30, h * 0.6f), caption,
           static_cast<int>(h * 0.4f));
  return b;
}

// The board both shops share: title, coin counter (its "+" shows the popup
// that offers free coins) and the close button.
template <class P>
P* BuildBoard(GameObject& go, std::string_view title) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.6f, {940, 600}, kBoard);
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  Outlined("Title", form, Mid(0, 250, 420, 56), title, 40, kGold);
  platform::Handle<P> p(panel);
  platform::Button* pill = ui::ButtonBox("Coins", form, Mid(-330, 250, 222, 64), HomeArt::kPillCoin, [p] {
    if (p) p->showGetCoins();
  });
  panel->coins = Outlined("Count", pill->transform(), Mid(10, 2, 106, 40), "0", 30, kGold);
  panel->GetCoinsBtn = pill;
  ui::ButtonBox("Close", form, Mid(440, 270, 80, 80), HomeArt::kBtnClose, [p] {
    if (p) p->Back();
  });
  return panel;
}

// An entry card: picture, name, a line of what is owned, and the buy button
// with its price.
struct Card {
  Transform* t = nullptr;
  platform::Text* name = nullptr;
  platform::Text* owned = nullptr;
  platform::Text* next = nullptr;
  platform::Text* price = nullptr;
  platform::Button* buy = nullptr;
};
Card BuildCard(const std::string& name, Transform* parent, float x, float y, std::string_view picture,
               std::function<void()> onBuy) {
  Card c;
  GameObject* card = ui::ImageBox(name, parent, Mid(x, y, 290, 380), kCard);
  card->GetComponent<platform::Image>()->raycastTarget = true;
  c.t = card->transform();
  GameObject* pic = ui::ImageBox("Picture", c.t, Mid(0, 100, 150, 130), picture);
  pic->GetComponent<platform::Image>()->preserveAspect = true;
  c.name = Outlined("Name", c.t, Mid(0, 14, 260, 40), "", 30, kGold);
  c.owned = Ink("Owned", c.t, Mid(0, -26, 270, 32), "", 22);
  c.next = Outlined("Next", c.t, Mid(0, -104, 200, 30), "", 24);
  c.buy = ui::ButtonBox("Buy", c.t, Mid(0, -150, 220, 64), HomeArt::kButtonGreen, std::move(onBuy));
  ui::ImageBox("Coin", c.buy->transform(), Mid(-62, 3, 40, 40), HomeArt::kIconCoin);
  c.price = Outlined("Price", c.buy->transform(), Mid(20, 3, 120, 40), "", 28);
  return c;
}

std::vector<platform::Handle<platform::Image>> Dots(Transform* parent, int count, float y) {
  std::vector<platform::Handle<platform::Image>> dots;
  GameObject* row = ui::Element("Dots", parent, Mid(0, y, 260, 34));
  for (int k = 0; k < count; ++k) {
    GameObject* d = ui::ImageBox("Dot" + std::to_string(k + 1), row->transform(),
                                 Mid((static_cast<float>(k) - (count - 1) / 2.0f) * 38, 0, 30, 30), kDotOff);
    dots.emplace_back(d->GetComponent<platform::Image>());
  }
  return dots;
}

// The first soldier of a type, facing up the field as it stands on the wall.
std::string SoldierPicture(const std::string& type) {
  for (const SoldierDef& s : LoadedContent().soldiers.soldiers)
    if (s.type == type) return s.sprite + "_90";
  return "";
}

// ---- the upgrade shop ----------------------------------------------------------------

void BuildShopUI(GameObject& go) {
  auto* panel = BuildBoard<ShopUIPanel>(go, Tr("升级", "Upgrades"));
  Transform* form = panel->formTransForm.get();
  auto* tabs = go.AddComponent<ShopManager>();
  tabs->buttonActiveImage = kTabOn;
  tabs->buttonInActiveImage = kTabOff;

  GameObject* upgrades = ui::Element("UpgradeTab", form, Mid(0, -70, 900, 400));
  GameObject* coinsTab = ui::Element("CoinsTab", form, Mid(0, -70, 900, 400));
  coinsTab->SetActive(false);
  tabs->shopPanels = {upgrades, coinsTab};
  platform::Handle<ShopManager> m(tabs);
  platform::Handle<GameObject> up(upgrades), co(coinsTab);
  auto show = [m, up, co](int k) {
    if (up) up->SetActive(k == 0);
    if (co) co->SetActive(k == 1);
    if (m) m->SwichPanel(k == 0 ? up.get() : co.get());
  };
  platform::Button* tab0 = WideButton("UpgradesTab", form, Mid(-120, 178, 230, 72), kTabOn,
                                      Tr("升级", "Upgrades"), [show] { show(0); });
  platform::Button* tab1 = WideButton("FreeCoinsTab", form, Mid(120, 178, 230, 72), kTabOff,
                                      Tr("免费金币", "Free coins"), [show] { show(1); });
  tabs->upgradeBut = tab0->gameObject()->GetComponent<platform::Image>();
  tabs->buyCoinBut = tab1->gameObject()->GetComponent<platform::Image>();

  // The wall.
  Transform* t = upgrades->transform();
  // Every soldier type has its card (the balance campaign buys what a player
  // can); more than two share the row, smaller.
  const std::vector<SoldierTypeDef>& types = LoadedContent().soldiers.types;
  const int cards = 1 + static_cast<int>(types.size());
  const float step = std::min(300.0f, 900.0f / static_cast<float>(cards));
  const float scale = step / 300.0f;
  auto cardX = [&](int k) { return (static_cast<float>(k) - (cards - 1) / 2.0f) * step; };
  auto fit = [scale](const Card& c) { c.t->SetLocalScale({scale, scale, 1}); };
  Card wall = BuildCard("Wall", t, cardX(0), 0, kWallPicture, nullptr);
  fit(wall);
  auto* w = wall.t->gameObject()->AddComponent<ShopItemUpgrade>();
  w->itemName = "Fortress wall";
  w->itemNamech = "要塞城墙";
  w->nameTxt = wall.name;
  w->currentExtraTxt = wall.owned;
  w->nextUpgradeTxt = wall.next;
  w->coinTxt = wall.price;
  w->upgradeButton = wall.buy;
  w->dotImageOn = kDotOn;
  w->dotImageOff = kDotOff;
  const int wallSteps = Upgrades::HasEconomy() ? Upgrades::Prices().wall.maxUpgrade : w->maxUpgrade;
  w->upgradeDots = Dots(wall.t, wallSteps, -66);
  platform::Handle<ShopItemUpgrade> wh(w);
  wall.buy->onClick.AddListener([wh] {
    if (wh) wh->Upgrade();
  });

  // The soldier types, in the order of the data.
  int k = 1;
  for (const SoldierTypeDef& type : types) {
    Card c = BuildCard("Soldier_" + type.ID, t, cardX(k++), 0, SoldierPicture(type.ID), nullptr);
    fit(c);
    auto* s = c.t->gameObject()->AddComponent<ShopCharacterUpgrade>();
    s->characterID = type.ID;
    s->UpgradeSteps = type.UpgradeSteps;
    s->nameTxt = c.name;
    s->totolExtraDamage = c.owned;
    s->upgradeRangeDamageStep = c.next;
    s->price = c.price;
    s->dotImageOn = kDotOn;
    s->dotImageOff = kDotOff;
    s->dotHoder = c.t->gameObject();
    s->upgradeDots = Dots(c.t, static_cast<int>(type.UpgradeSteps.size()), -66);
    const bool archer = type.ID == "archer";
    c.name->text = archer ? Tr("弓箭手", "Archers") : type.ID == "musketeer" ? Tr("火枪手", "Musketeers") : type.ID;
    platform::Handle<ShopCharacterUpgrade> sh(s);
    c.buy->onClick.AddListener([sh] {
      if (sh) sh->Upgrade();
    });
  }

  // Free coins for a video.
  Transform* ct = coinsTab->transform();
  GameObject* gift = ui::ImageBox("Gift", ct, Mid(-170, 0, 290, 380), kCard);
  ui::ImageBox("Rays", gift->transform(), Mid(0, 70, 260, 260), HomeArt::kRays, Color(1, 1, 1, 0.55f));
  ui::ImageBox("Prize", gift->transform(), Mid(0, 80, 180, 150), HomeArt::kPrizeCoins);
  auto* video = gift->AddComponent<GiftVideoAd>();
  video->rewardedTxt = Outlined("Amount", gift->transform(), Mid(0, -30, 240, 50),
                                "+" + std::to_string(GiftVideoAd::Reward()), 40, kGold);
  platform::Handle<GiftVideoAd> vh(video);
  platform::Button* watch = ui::ButtonBox("Watch", gift->transform(), Mid(0, -130, 240, 84), HomeArt::kBtnFree, [vh] {
    if (vh) vh->WatchVideoAd();
  });
  Outlined("Caption", watch->transform(), Mid(36, 4, 140, 46), Tr("看视频", "Watch"), 28);
  watch->gameObject()->AddComponent<AdBtnAnime>()->fadeTime = 0.6f;
  video->button = watch->gameObject();
  video->AllowShow();
  platform::Text* hint = Ink("Hint", ct, Mid(200, 20, 360, 160),
                             Tr("看完一段短视频, 即可免费获得金币!", "Watch a short video and the coins are yours, free!"),
                             28);
  hint->wrap = true;
}

// ---- the booster shop ----------------------------------------------------------------

void BuildBoosters(GameObject& go) {
  auto* panel = BuildBoard<BoosterPanel>(go, Tr("道具", "Boosters"));
  Transform* form = panel->formTransForm.get();
  struct Kind {
    ItemType type;
    const char* en;
    const char* ch;
    const char* picture;
    const char* node;
  };
  const Kind kinds[] = {{ItemType::Lightning, "Lightning", "闪电箭", Art::kIconLightning, "Lightning"},
                        {ItemType::Posion, "Poison", "毒箭", Art::kIconPoison, "Poison"},
                        {ItemType::Freeze, "Freeze", "冰冻箭", Art::kIconFreeze, "Freeze"}};
  GameObject* items = ui::Element("Items", form, Mid(0, -20, 900, 400));
  float x = -300;
  for (const Kind& k : kinds) {
    Card c = BuildCard(k.node, items->transform(), x, 0, k.picture, nullptr);
    auto* r = c.t->gameObject()->AddComponent<ShopItemReward>();
    r->itemType = k.type;
    r->itemName = k.en;
    r->itemNamech = k.ch;
    r->nameTxt = c.name;
    r->currentAmountTxt = c.owned;
    r->rewardedAmountTxt = c.next;
    r->coinTxt = c.price;
    platform::Handle<ShopItemReward> h(r);
    c.buy->onClick.AddListener([h] {
      if (h) h->UseCoin();
    });
    x += 300;
  }
  Ink("Hint", form, Mid(0, -262, 700, 30), Tr("道具在下一场战斗中可用", "Boosters are ready in your next battle"), 22);
}

// ---- small dialogs -------------------------------------------------------------------

// A draggable volume slider: the track, its gold fill and the knob.
platform::Slider* VolumeSlider(const char* name, Transform* parent, const Place& place) {
  GameObject* go = ui::Element(name, parent, place);
  ui::AddImage(go, kSliderBack)->raycastTarget = true;
  auto* slider = go->AddComponent<platform::Slider>();
  slider->transition = platform::Selectable::Transition::None;
  GameObject* fill = ui::Stretched("Fill", go->transform());
  RectTransform::Of(fill)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -14}, {0, 0});
  platform::Image* image = ui::AddImage(fill, kSliderFill);
  image->type = platform::Image::Type::Filled;
  image->fillMethod = platform::FillMethod::Horizontal;
  image->fillOrigin = platform::FillOrigin::Left;
  image->raycastTarget = false;
  slider->fillRect = RectTransform::Of(fill);
  GameObject* knob = ui::Stretched("Knob", go->transform());
  RectTransform::Of(knob)->Set({1, 0}, {1, 1}, {0.5f, 0.5f}, {56, 22}, {0, 0});
  ui::AddImage(knob, kSliderKnob)->raycastTarget = false;
  slider->handleRect = RectTransform::Of(knob);
  slider->SetValueWithoutNotify(1);
  return slider;
}

// A dialog of the small kind: the framed form, a title and a close button.
template <class P>
P* BuildDialog(GameObject& go, Vector2 size, std::string_view title) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.55f, size, HomeArt::kDialogFrame);
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = f.form->transform();
  // The frame is drawn stretched: its border grows with the height. The title
  // sits just inside the parchment, under the border.
  const float border = 30 * size.y / 360;
  Outlined("Title", f.form->transform(), Mid(0, size.y / 2 - border - 26, size.x - 160, 52), title, 38, kGold);
  return panel;
}

void BuildSetting(GameObject& go) {
  auto* panel = BuildDialog<SettingPanel>(go, {640, 500}, Tr("设置", "Settings"));
  Transform* form = panel->formTransForm.get();
  panel->closeBtn = ui::ButtonBox("Close", form, Mid(300, 230, 80, 80), HomeArt::kBtnClose, nullptr);
  ui::ImageBox("MusicIcon", form, Mid(-230, 110, 60, 60), Art::kIconMusicOn);
  panel->musicSlider = VolumeSlider("Music", form, Mid(40, 110, 400, 34));
  ui::ImageBox("SoundIcon", form, Mid(-230, 30, 60, 60), Art::kIconSoundOn);
  panel->soundSlider = VolumeSlider("Sound", form, Mid(40, 30, 400, 34));

  GameObject* row = ui::Element("Language", form, Mid(0, -70, 600, 90));
  panel->languageRow = row;
  Ink("Label", row->transform(), Mid(0, 34, 400, 28), Tr("语言", "Language"), 22);
  const std::pair<const char*, std::string> choices[] = {
      {"Device", Tr("跟随系统", "Device")}, {"English", "English"}, {"Chinese", "中文"}};
  platform::Handle<platform::Button>* targets[] = {&panel->languageDevice, &panel->languageEnglish,
                                                    &panel->languageChinese};
  for (int k = 0; k < 3; ++k) {
    platform::Button* b = WideButton(choices[k].first, row->transform(), Mid(-180 + 180.0f * k, -12, 168, 60),
                                     HomeArt::kButtonBlue, choices[k].second);
    ui::ImageBox("Mark", b->transform(), Mid(72, 22, 34, 34), kMark)->SetActive(false);
    *targets[k] = b;
  }
  // The address line: hidden until the channel says to show it.
  panel->email = Ink("Email", form, Mid(0, -170, 560, 30), "", 22);
  panel->email->gameObject()->SetActive(false);
}

// A yes-or-no question: the text, and the two buttons under the frame.
void BuildQuestion(Transform* form, std::string_view question, platform::Handle<platform::Button>& no,
                   platform::Handle<platform::Button>& yes, std::string_view yesCaption) {
  Ink("Question", form, Mid(0, 20, 400, 80), question, 28);
  no = WideButton("No", form, Mid(-120, -236, 220, 84), HomeArt::kBtnNo, Tr("取消", "Cancel"));
  yes = WideButton("Yes", form, Mid(120, -236, 220, 84), HomeArt::kButtonGreen, yesCaption);
}

void BuildExit(GameObject& go) {
  auto* panel = BuildDialog<ExitPanel>(go, {480, 360}, Tr("退出游戏", "Leave the game"));
  BuildQuestion(panel->formTransForm.get(), Tr("确定要退出游戏吗?", "Do you really want to leave?"),
                panel->noBtn, panel->yesBtn, Tr("退出", "Leave"));
}

void BuildLogout(GameObject& go) {
  auto* panel = BuildDialog<LogoutPanel>(go, {480, 360}, Tr("退出登录", "Log out"));
  BuildQuestion(panel->formTransForm.get(), Tr("确定要退出当前账号吗?", "Log out of your account?"),
                panel->noBtn, panel->yesBtn, Tr("退出登录", "Log out"));
}

void BuildUnlock(GameObject& go) {
  auto* panel = BuildDialog<UnlockPanel>(go, {480, 360}, Tr("解锁", "Unlock"));
  Transform* form = panel->formTransForm.get();
  ui::ImageBox("Lock", form, Mid(0, 26, 100, 100), "sprites/hud/icon_lock");
  Ink("Question", form, Mid(0, -60, 400, 40), Tr("看一段视频解锁?", "Watch a video to unlock?"), 26);
  panel->closeBtn = ui::ButtonBox("Close", form, Mid(222, 162, 80, 80), HomeArt::kBtnClose, nullptr);
  platform::Button* unlock = ui::ButtonBox("Unlock", form, Mid(0, -236, 280, 96), HomeArt::kBtnFree, nullptr);
  Outlined("Caption", unlock->transform(), Mid(46, 4, 148, 50), Tr("解锁", "Unlock"), 30);
  unlock->gameObject()->AddComponent<AdBtnAnime>();
  panel->unLockBtn = unlock;
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

void Register() {
  RegisterPanel<ShopUIPanel>(BuildShopUI);
  RegisterPanel<BoosterPanel>(BuildBoosters);
  RegisterPanel<SettingPanel>(BuildSetting);
  RegisterPanel<ExitPanel>(BuildExit);
  RegisterPanel<LogoutPanel>(BuildLogout);
  RegisterPanel<UnlockPanel>(BuildUnlock);
}

void BuildCoinsPopup() {
  GameObject* root = GameObject::Create("CoinsPopup");
  root->AddComponent<platform::Canvas>()->sortingOrder = 60;  // over the panels of the interface root
  auto* scaler = root->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 1;
  auto* popup = root->AddComponent<NotEnoughCoins>();
  GameObject* panel = ui::Stretched("Panel", root->transform());
  ui::AddImage(panel, "", Color(0.05f, 0.03f, 0.02f, 0.55f));  // keeps taps off the shop behind
  GameObject* form = ui::ImageBox("Form", panel->transform(), Mid(0, 0, 480, 360), HomeArt::kDialogFrame);
  form->GetComponent<platform::Image>()->raycastTarget = true;
  Transform* t = form->transform();
  Outlined("Title", t, Mid(0, 122, 380, 52), Tr("金币不足", "Not enough coins"), 38, kGold);
  ui::ImageBox("Coin", t, Mid(0, 20, 110, 110), HomeArt::kIconCoin);
  Ink("Text", t, Mid(0, -70, 400, 34), Tr("看视频可以免费领取金币", "Watch a video for free coins"), 24);
  platform::Handle<NotEnoughCoins> p(popup);
  WideButton("Ok", t, Mid(-120, -236, 220, 84), HomeArt::kBtnNo, Tr("知道了", "OK"), [p] {
    if (p) p->Close();
    ShopSounds::Play("Sounds/Button");
  });
  platform::Button* free = ui::ButtonBox("Free", t, Mid(120, -236, 220, 84), HomeArt::kBtnFree, [p] {
    if (p) p->Close();
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    ShopSounds::Play("Sounds/Button");
  });
  Outlined("Caption", free->transform(), Mid(34, 4, 130, 46), Tr("免费金币", "Free coins"), 26);
  popup->Panel = panel;
}

}  // namespace game::ShopScene
