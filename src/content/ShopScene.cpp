/*
 * Builds the shop panels, small dialogs and coins popup out of layout documents: a builder looks
 * up the document's parts by path, adds the component that runs the panel and gives it the labels,
 * images and buttons to work on. RegisterLayouts checks the documents against the paths the
 * builders ask for, and Register ties the panel builders to their template names. In both shops an
 * item starts as a plain card from BuildCard, to which the builder adds the component that does
 * the buying and a click listener that calls it. Listeners added here hold handles and test them
 * before each use.
 */
#include "content/ShopScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BattleArt.h"
#include "content/Content.h"
#include "content/HomeArt.h"
#include "content/Layout.h"
#include "home/GiftPanels.h"
#include "panels/NotEnoughCoins.h"
#include "home/PriceTag.h"
#include "home/ShopItems.h"
#include "home/ShopPanels.h"
#include "home/SmallDialogs.h"
#include "panels/UIManager.h"
#include "localisation/Texts.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace game::ShopScene {

using platform::GameObject;
using platform::RectTransform;
using platform::Transform;

namespace {

// RegisterLayouts and the builders share these names, so the document that was checked is also the
// one that gets built.
constexpr std::string_view kShopLayout = "ui/ShopUIPanel.json";
constexpr std::string_view kBoosterLayout = "ui/BoosterPanel.json";
constexpr std::string_view kCardLayout = "ui/ShopCard.json";
constexpr std::string_view kDotsLayout = "ui/ShopDots.json";
constexpr std::string_view kDotLayout = "ui/ShopDot.json";
constexpr std::string_view kSettingLayout = "ui/SettingPanel.json";
constexpr std::string_view kExitLayout = "ui/ExitPanel.json";
constexpr std::string_view kLogoutLayout = "ui/LogoutPanel.json";
constexpr std::string_view kUnlockLayout = "ui/UnlockPanel.json";
constexpr std::string_view kPopupLayout = "ui/scenes/CoinsPopup.json";

// The pictures of tools/art/shop.py the code switches between.
constexpr const char* kDotOn = "sprites/shop/dot_on";
constexpr const char* kDotOff = "sprites/shop/dot_off";
constexpr const char* kTabOn = "sprites/shop/tab_on";
constexpr const char* kTabOff = "sprites/shop/tab_off";
// The wall card's picture is fixed here, while the soldier cards find theirs in the data through
// SoldierPicture.
constexpr const char* kWallPicture = "sprites/fortress/tower";

// The board both shops share: title, coin counter (its "+" shows the popup
// that offers free coins) and the close button.
template <class P>
P* BuildBoard(GameObject& go, const ui::Parts& parts) {
  // P has to offer formTransForm, coins, GetCoinsBtn, showGetCoins() and Back(); both shop panels
  // are built through here, so a change to one of these members concerns both.
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = parts.Transform("Content/Form");
  // The listeners run long after this function has returned, so they capture the handle by value
  // and ask it whether the panel is still there.
  platform::Handle<P> p(panel);
  platform::Button* pill = parts.Button("Content/Form/Coins");
  pill->onClick.AddListener([p] {
    if (p) p->showGetCoins();
  });
  panel->coins = parts.Label("Content/Form/Coins/Count");
  panel->GetCoinsBtn = pill;
  parts.Button("Content/Form/Close")->onClick.AddListener([p] {
    if (p) p->Back();
  });
  return panel;
}

// An entry card (its own document): picture, name, a line of what is owned,
// and the buy button with its price.
struct Card {
  // Root of the card: the buying component goes on its object, and FitCards scales it. The struct
  // owns nothing and is needed only while the panel is built.
  Transform* t = nullptr;
  platform::Text* name = nullptr;
  platform::Text* owned = nullptr;
  // What the next purchase brings: the wall's next upgrade, a soldier's damage step or the amount
  // of a booster.
  platform::Text* next = nullptr;
  platform::Text* price = nullptr;
  platform::Button* buy = nullptr;
  PriceTag* tag = nullptr;  // greys the buy button while the coins fall short
};
// Paths are relative to the card's root and match what BuildCard asks for. A part newly used there
// belongs in this list too, or RegisterLayouts will not check for it.
const ui::Part kCardParts[] = {{"Picture", ui::Kind::Image}, {"Name", ui::Kind::Label},
                                   {"Owned", ui::Kind::Label},   {"Next", ui::Kind::Label},
                                   {"Buy", ui::Kind::Button},    {"Buy/Price", ui::Kind::Label},
                                   {"Buy/Coin", ui::Kind::Image}};

// Does the part common to walls, soldiers and boosters. The texts stay as the document has them
// and the buy button gets no listener, since both depend on the component the caller adds
// afterwards.
Card BuildCard(const std::string& name, Transform* row, std::string_view picture) {
  const ui::Parts parts = ui::Layout::Create(kCardLayout, name, row);
  Card c;
  c.t = parts.Root()->transform();
  parts.Image("Picture")->sprite = std::string(picture);
  c.name = parts.Label("Name");
  c.owned = parts.Label("Owned");
  c.next = parts.Label("Next");
  c.buy = parts.Button("Buy");
  c.price = parts.Label("Buy/Price");
  // The tag sits on the button's own object, so the button's image serves as its face.
  c.tag = c.buy->gameObject()->AddComponent<PriceTag>();
  c.tag->label = c.price;
  c.tag->face = c.buy->gameObject()->GetComponent<platform::Image>();
  c.tag->coin = parts.Object("Buy/Coin");
  // The same node as `label`, this time as an object instead of a text.
  c.tag->number = parts.Object("Buy/Price");
  return c;
}

// The card's row of step dots, one per step. The row is laid out once for
// every step and then keeps its places: a dot the shop hides leaves its gap.
std::vector<platform::Handle<platform::Image>> Dots(Transform* card, int count) {
  // The row is created even when `count` is 0; the returned list is then empty. The handles come
  // back in step order, so index 0 is the object named "Dot1".
  const ui::Parts row = ui::Layout::Create(kDotsLayout, "Dots", card);
  std::vector<platform::Handle<platform::Image>> dots;
  for (int k = 0; k < count; ++k) {
    const ui::Parts dot = ui::Layout::Create(kDotLayout, "Dot" + std::to_string(k + 1), row.Root()->transform());
    dots.emplace_back(dot.Root()->GetComponent<platform::Image>());
  }
  auto* line = row.Root()->GetComponent<platform::LayoutGroup>();
  // Arrange has to wait until the last dot exists, because it places the children the row has by
  // then. Switching the group off comes after it, or hiding a dot later could close the gap.
  line->Arrange();
  line->SetEnabled(false);
  return dots;
}

// The first soldier of a type, facing up the field as it stands on the wall.
std::string SoldierPicture(const std::string& type) {
  // The first match in data order wins. A soldier whose sprite is "a/archer" gives "a/archer_90".
  for (const SoldierDef& s : LoadedContent().soldiers.soldiers)
    if (s.type == type) return s.sprite + "_90";
  // A type without any soldier still gets its card, with an empty picture name.
  return "";
}

// Every soldier type has its card beside the wall's (the balance campaign buys
// what a player can); when they do not fit the row at their size they share
// it, smaller.
void FitCards(platform::LayoutGroup* row, const std::vector<Card>& cards) {
  // The first card is measured for all of them, which works because they come from one document;
  // an empty list has no first card to measure.
  if (cards.empty()) return;
  const float width = RectTransform::Of(row->gameObject())->sizeDelta().x;
  const float card = RectTransform::Of(cards.front().t->gameObject())->sizeDelta().x;
  const float pitch = card + row->spacing.x;
  // Each card counts with one spacing, the last included. With cards 210 wide and a spacing of 20
  // the pitch is 230, so three cards need a row of 690 to keep their size, although they cover
  // only 670.
  const float step = std::min(pitch, width / static_cast<float>(cards.size()));
  if (step < pitch) {
    const float scale = step / pitch;
    // Five such cards in a row of 800 get a step of 160 and a scale of 160 / 230, about 0.7. The
    // spacing becomes 160 - 210 = -50, as the step is counted from the unscaled card width; the
    // shrunken cards are about 146 wide and keep a gap of about 14.
    row->spacing.x = step - card;
    for (const Card& c : cards) c.t->SetLocalScale({scale, scale, c.t->localScale().z});
  }
  row->Arrange();
}

// ---- the upgrade shop ----------------------------------------------------------------

void BuildShopUI(GameObject& go) {
  // The order matters in two places: the cards must all exist before FitCards shares out the row,
  // and the video button gets its label and object before AllowShow is called.
  const ui::Parts parts = ui::Layout::Build(kShopLayout, go);
  BuildBoard<ShopUIPanel>(go, parts);
  platform::Transform* counter = parts.Transform("Content/Form/Coins");
  auto* tabs = go.AddComponent<ShopManager>();
  tabs->buttonActiveImage = kTabOn;
  tabs->buttonInActiveImage = kTabOff;

  GameObject* upgrades = parts.Object("Content/Form/UpgradeTab");
  GameObject* coinsTab = parts.Object("Content/Form/CoinsTab");
  tabs->shopPanels = {upgrades, coinsTab};
  platform::Handle<ShopManager> m(tabs);
  platform::Handle<GameObject> up(upgrades), co(coinsTab);
  // Page 0 is the upgrades and page 1 the free coins. Both are set on each click, so one goes off
  // as the other comes on, and then ShopManager is told which page is showing. Building the panel
  // does not call this; it runs on clicks alone.
  auto show = [m, up, co](int k) {
    if (up) up->SetActive(k == 0);
    if (co) co->SetActive(k == 1);
    if (m) m->SwichPanel(k == 0 ? up.get() : co.get());
  };
  platform::Button* tab0 = parts.Button("Content/Form/UpgradesTab");
  platform::Button* tab1 = parts.Button("Content/Form/FreeCoinsTab");
  tab0->onClick.AddListener([show] { show(0); });
  tab1->onClick.AddListener([show] { show(1); });
  tabs->upgradeBut = tab0->gameObject()->GetComponent<platform::Image>();
  tabs->buyCoinBut = tab1->gameObject()->GetComponent<platform::Image>();

  // The wall.
  Transform* t = upgrades->transform();
  std::vector<Card> cards;
  // A copy, not a reference: the soldier cards added below can make the vector move its elements,
  // and a reference into it would dangle.
  const Card wall = cards.emplace_back(BuildCard("Wall", t, kWallPicture));
  auto* w = wall.t->gameObject()->AddComponent<ShopItemUpgrade>();
  // The wall gets its name in both languages, while a soldier card below gets one finished text.
  w->itemName = Texts::English("shop.wall");
  w->itemNamech = Texts::Chinese("shop.wall");
  w->nameTxt = wall.name;
  w->currentExtraTxt = wall.owned;
  w->nextUpgradeTxt = wall.next;
  w->coinTxt = wall.price;
  w->upgradeButton = wall.buy;
  w->priceTag = wall.tag;
  w->coinCounter = counter;
  w->dotImageOn = kDotOn;
  w->dotImageOff = kDotOff;
  // The number of dots is settled here, from the price data if there is an economy and otherwise
  // from the component's own default. A maxUpgrade of 5 makes five dots.
  const int wallSteps = Upgrades::HasEconomy() ? Upgrades::Prices().wall.maxUpgrade : w->maxUpgrade;
  w->upgradeDots = Dots(wall.t, wallSteps);
  platform::Handle<ShopItemUpgrade> wh(w);
  wall.buy->onClick.AddListener([wh] {
    if (wh) wh->Upgrade();
  });

  // The soldier types, in the order of the data.
  for (const SoldierTypeDef& type : LoadedContent().soldiers.types) {
    // The type's ID names the object, so "archer" becomes "Soldier_archer", and it also selects
    // the picture.
    const Card c = cards.emplace_back(BuildCard("Soldier_" + type.ID, t, SoldierPicture(type.ID)));
    auto* s = c.t->gameObject()->AddComponent<ShopCharacterUpgrade>();
    s->characterID = type.ID;
    s->UpgradeSteps = type.UpgradeSteps;
    s->nameTxt = c.name;
    s->totolExtraDamage = c.owned;
    s->upgradeRangeDamageStep = c.next;
    s->price = c.price;
    s->upgradeButton = c.buy;
    s->priceTag = c.tag;
    s->coinCounter = counter;
    s->dotImageOn = kDotOn;
    s->dotImageOff = kDotOff;
    // The holder is the whole card; the dots themselves sit in the row that Dots creates inside
    // it.
    s->dotHoder = c.t->gameObject();
    // One dot for each entry of UpgradeSteps, so a longer list in the data needs no change here.
    s->upgradeDots = Dots(c.t, static_cast<int>(type.UpgradeSteps.size()));
    // Two types have a text of their own. Any other type in the data still gets a working card but
    // shows its raw ID until a case is added here.
    c.name->text = type.ID == "archer"      ? Texts::Get("shop.archers")
                   : type.ID == "musketeer" ? Texts::Get("shop.musketeers")
                                            : type.ID;
    platform::Handle<ShopCharacterUpgrade> sh(s);
    c.buy->onClick.AddListener([sh] {
      if (sh) sh->Upgrade();
    });
  }
  // The list holds the wall as well as the soldiers, so two soldier types make three cards to fit.
  // FitCards also arranges the row, even when nothing has to shrink.
  FitCards(upgrades->GetComponent<platform::LayoutGroup>(), cards);

  // Free coins for a video.
  auto* video = parts.Object("Content/Form/CoinsTab/Gift")->AddComponent<GiftVideoAd>();
  video->rewardedTxt = parts.Label("Content/Form/CoinsTab/Gift/Amount");
  // A char added to a std::string makes a string, so a reward of 50 reads "+50".
  video->rewardedTxt->text = '+' + std::to_string(GiftVideoAd::Reward());
  platform::Handle<GiftVideoAd> vh(video);
  platform::Button* watch = parts.Button("Content/Form/CoinsTab/Gift/Watch");
  watch->onClick.AddListener([vh] {
    if (vh) vh->WatchVideoAd();
  });
  watch->gameObject()->AddComponent<AdBtnAnime>()->fadeTime = 0.6f;
  video->button = watch->gameObject();
  video->AllowShow();
}

// ---- the booster shop ----------------------------------------------------------------

void BuildBoosters(GameObject& go) {
  // Works like the upgrade shop without tabs or dots: one card per booster, each with a
  // ShopItemReward that takes the coins through UseCoin.
  const ui::Parts parts = ui::Layout::Build(kBoosterLayout, go);
  BuildBoard<BoosterPanel>(go, parts);
  platform::Transform* counter = parts.Transform("Content/Form/Coins");
  struct Kind {
    ItemType type;
    const char* name;  // its text key
    const char* picture;
    // Becomes the name of the card's object in the row.
    const char* node;
  };
  // The cards are created in this order as children of the row. A new booster needs a line here
  // with its item type, text key, picture and object name.
  const Kind kinds[] = {{ItemType::Lightning, "shop.lightning", Art::kIconLightning, "Lightning"},
                        {ItemType::Posion, "shop.poison", Art::kIconPoison, "Poison"},
                        {ItemType::Freeze, "shop.freeze", Art::kIconFreeze, "Freeze"}};
  auto* items = parts.Object("Content/Form/Items")->GetComponent<platform::LayoutGroup>();
  for (const Kind& k : kinds) {
    const Card c = BuildCard(k.node, items->transform(), k.picture);
    auto* r = c.t->gameObject()->AddComponent<ShopItemReward>();
    r->itemType = k.type;
    r->itemName = Texts::English(k.name);
    r->itemNamech = Texts::Chinese(k.name);
    r->nameTxt = c.name;
    r->currentAmountTxt = c.owned;
    r->rewardedAmountTxt = c.next;
    r->coinTxt = c.price;
    r->buyButton = c.buy;
    r->priceTag = c.tag;
    r->coinCounter = counter;
    platform::Handle<ShopItemReward> h(r);
    c.buy->onClick.AddListener([h] {
      if (h) h->UseCoin();
    });
  }
  // The list of boosters is fixed in the code, so the cards keep the document's size and are
  // placed without FitCards.
  items->Arrange();
}

// ---- small dialogs -------------------------------------------------------------------

// A dialog of the small kind: the framed form, its title and what it asks.
template <class P>
P* BuildDialog(GameObject& go, const ui::Parts& parts) {
  // Sets only what the small dialogs have in common; the caller fills in the buttons, which differ
  // from one dialog to the next.
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = parts.Transform("Content/Form");
  return panel;
}

// A draggable volume slider: the track, its gold fill and the knob.
platform::Slider* VolumeSlider(const ui::Parts& parts, const std::string& path) {
  platform::Slider* slider = parts.Slider(path);
  // The knob is looked up below the slider's own path, for example "Content/Form/Music/Knob", so
  // kSettingParts lists both nodes for each slider.
  slider->handleRect = RectTransform::Of(parts.Object(path + "/Knob"));
  // Writes back the value the slider already has, so that the knob attached just above takes its
  // place. It must follow that line, and the silent setter keeps it from passing for a change made
  // by the player.
  slider->SetValueWithoutNotify(slider->value());
  return slider;
}

// No listeners are added here, unlike in the shops: the panel receives its controls as fields.
void BuildSetting(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kSettingLayout, go);
  auto* panel = BuildDialog<SettingPanel>(go, parts);
  panel->closeBtn = parts.Button("Content/Form/Close");
  panel->musicSlider = VolumeSlider(parts, "Content/Form/Music");
  panel->soundSlider = VolumeSlider(parts, "Content/Form/Sound");
  panel->languageRow = parts.Object("Content/Form/Language");
  panel->languageDevice = parts.Button("Content/Form/Language/Device");
  panel->languageEnglish = parts.Button("Content/Form/Language/English");
  panel->languageChinese = parts.Button("Content/Form/Language/Chinese");
  // The address line: hidden until the channel says to show it.
  panel->email = parts.Label("Content/Form/Email");
}

// Covers each path BuildSetting and VolumeSlider ask for, with the kind they expect, so the list
// has to grow along with them.
const ui::Part kSettingParts[] = {
    {"Content/Form", ui::Kind::Element},           {"Content/Form/Close", ui::Kind::Button},
    {"Content/Form/Music", ui::Kind::Slider},      {"Content/Form/Music/Knob", ui::Kind::Element},
    {"Content/Form/Sound", ui::Kind::Slider},      {"Content/Form/Sound/Knob", ui::Kind::Element},
    {"Content/Form/Language", ui::Kind::Element},  {"Content/Form/Language/Device", ui::Kind::Button},
    {"Content/Form/Language/English", ui::Kind::Button}, {"Content/Form/Language/Chinese", ui::Kind::Button},
    {"Content/Form/Email", ui::Kind::Label}};

// A yes-or-no question: the text, and the two buttons under the frame.
const ui::Part kQuestionParts[] = {
    {"Content/Form", ui::Kind::Element}, {"Content/Form/No", ui::Kind::Button}, {"Content/Form/Yes", ui::Kind::Button}};

// Exit and logout differ in their panel class and document only, which is why both documents are
// checked against kQuestionParts. P needs formTransForm, noBtn and yesBtn.
template <class P>
void BuildQuestion(GameObject& go, std::string_view file) {
  const ui::Parts parts = ui::Layout::Build(file, go);
  auto* panel = BuildDialog<P>(go, parts);
  panel->noBtn = parts.Button("Content/Form/No");
  panel->yesBtn = parts.Button("Content/Form/Yes");
}

// RegisterPanel takes a plain function with the object as its one argument, so these two wrappers
// supply the class and the document.
void BuildExit(GameObject& go) { BuildQuestion<ExitPanel>(go, kExitLayout); }
void BuildLogout(GameObject& go) { BuildQuestion<LogoutPanel>(go, kLogoutLayout); }

const ui::Part kUnlockParts[] = {
    {"Content/Form", ui::Kind::Element}, {"Content/Form/Close", ui::Kind::Button}, {"Content/Form/Unlock", ui::Kind::Button}};

void BuildUnlock(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kUnlockLayout, go);
  auto* panel = BuildDialog<UnlockPanel>(go, parts);
  panel->closeBtn = parts.Button("Content/Form/Close");
  platform::Button* unlock = parts.Button("Content/Form/Unlock");
  // Keeps the component's default fade time, whereas the shop's watch button sets 0.6.
  unlock->gameObject()->AddComponent<AdBtnAnime>();
  panel->unLockBtn = unlock;
}

// These paths start at "Panel" because the popup is an object of its own and not built into a
// panel's "Content/Form".
const ui::Part kPopupParts[] = {
    {"Panel", ui::Kind::Element}, {"Panel/Form/Ok", ui::Kind::Button}, {"Panel/Form/Free", ui::Kind::Button}};

// The template name is the UIManager prefix followed by the class's kPanelName, so T must define
// that constant.
template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

// The chain stops at the first bad document: those after it are not read, and `error` keeps that
// one's message. UpgradeTab and Items have to be rows because the builders use their LayoutGroup.
// The two dot documents list no parts, since Dots works with their roots alone.
bool RegisterLayouts(std::string& error) {
  using ui::Layout;
  return Layout::Register(kShopLayout,
                          {{"Content/Form", ui::Kind::Element},
                           {"Content/Form/Coins", ui::Kind::Button},
                           {"Content/Form/Coins/Count", ui::Kind::Label},
                           {"Content/Form/Close", ui::Kind::Button},
                           {"Content/Form/UpgradeTab", ui::Kind::Row},
                           {"Content/Form/CoinsTab", ui::Kind::Element},
                           {"Content/Form/CoinsTab/Gift", ui::Kind::Image},
                           {"Content/Form/CoinsTab/Gift/Amount", ui::Kind::Label},
                           {"Content/Form/CoinsTab/Gift/Watch", ui::Kind::Button},
                           {"Content/Form/UpgradesTab", ui::Kind::Button},
                           {"Content/Form/FreeCoinsTab", ui::Kind::Button}},
                          error) &&
         Layout::Register(kBoosterLayout,
                          {{"Content/Form", ui::Kind::Element},
                           {"Content/Form/Coins", ui::Kind::Button},
                           {"Content/Form/Coins/Count", ui::Kind::Label},
                           {"Content/Form/Close", ui::Kind::Button},
                           {"Content/Form/Items", ui::Kind::Row}},
                          error) &&
         Layout::Register(kCardLayout, kCardParts, error) && Layout::Register(kDotsLayout, {}, error) &&
         Layout::Register(kDotLayout, {}, error) && Layout::Register(kSettingLayout, kSettingParts, error) &&
         Layout::Register(kExitLayout, kQuestionParts, error) &&
         Layout::Register(kLogoutLayout, kQuestionParts, error) &&
         Layout::Register(kUnlockLayout, kUnlockParts, error) && Layout::Register(kPopupLayout, kPopupParts, error);
}

// The popup is not among these: it is no panel template, and BuildCoinsPopup creates it directly.
void Register() {
  RegisterPanel<ShopUIPanel>(BuildShopUI);
  RegisterPanel<BoosterPanel>(BuildBoosters);
  RegisterPanel<SettingPanel>(BuildSetting);
  RegisterPanel<ExitPanel>(BuildExit);
  RegisterPanel<LogoutPanel>(BuildLogout);
  RegisterPanel<UnlockPanel>(BuildUnlock);
}

// Creates the popup at once, with its component on the root and the visible part in the child
// "Panel", which the component receives last.
void BuildCoinsPopup() {
  // Over the panels of the interface root (the document's canvas sorting).
  const ui::Parts parts = ui::Layout::Create(kPopupLayout, "CoinsPopup");
  auto* popup = parts.Root()->AddComponent<NotEnoughCoins>();
  platform::Handle<NotEnoughCoins> p(popup);
  parts.Button("Panel/Form/Ok")->onClick.AddListener([p] {
    if (p) p->Close();
    ShopSounds::Play("Sounds/Button");
  });
  // The popup closes first because it is sorted over the panels and would otherwise cover the one
  // being opened.
  parts.Button("Panel/Form/Free")->onClick.AddListener([p] {
    if (p) p->Close();
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    ShopSounds::Play("Sounds/Button");
  });
  popup->Panel = parts.Object("Panel");
}

}  // namespace game::ShopScene
