#include "content/BattleHud.h"

#include "enemies/FloatingTextManager.h"

#include <string>
#include <utility>

#include "arsenal/BoostItemUI.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "arsenal/FlameBottleBtn.h"
#include "arsenal/FuelBarController.h"
#include "arsenal/GrenadeBtn.h"
#include "arsenal/Tutorial.h"
#include "battle/MenuManager.h"
#include "battle/Menu_Victory.h"
#include "common/SceneNames.h"
#include "battle/UI_UI.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleArt.h"
#include "content/BattleScene.h"
#include "content/CoinTally.h"
#include "content/EffectTemplates.h"
#include "content/LabelOutline.h"
#include "content/UiBuilder.h"
#include "enemies/FloatingTextManager.h"
#include "panels/NotEnoughCoins.h"
#include "localisation/LanguageManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DragRelay.h"
#include "platform/ui/PressRelay.h"
#include "progression/GlobalValue.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::TextAnchor;
using platform::Transform;
using platform::Vector2;
using ui::Place;

namespace {

constexpr float kW = 1280, kH = 720;
using ui::kGold;
const Color kPale = Color::Hex(0xfff3b0);
using ui::kInk;

// Places in reference pixels of the art guide (x right, y down from the top-left
// corner), anchored to the nearest corner or edge so they keep their margins on
// every screen shape.
Place TL(float x, float y, float w, float h) { return {{0, 1}, {x, -y}, {w, h}}; }
Place TR(float x, float y, float w, float h) { return {{1, 1}, {x + w - kW, -y}, {w, h}}; }
Place TC(float x, float y, float w, float h) { return {{0.5f, 1}, {x + w / 2 - kW / 2, -y}, {w, h}}; }
Place BL(float x, float y, float w, float h) { return {{0, 0}, {x, kH - y - h}, {w, h}}; }
Place BR(float x, float y, float w, float h) { return {{1, 0}, {x + w - kW, kH - y - h}, {w, h}}; }
Place BC(float x, float y, float w, float h) { return {{0.5f, 0}, {x + w / 2 - kW / 2, kH - y - h}, {w, h}}; }
using ui::Mid;

GameObject* RootCanvas(const char* name, int order) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<platform::Canvas>()->sortingOrder = order;
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {kW, kH};
  // At least the reference's 1280 x 720 units on every screen shape, so the HUD
  // laid out for it never overlaps itself (4:3 gets more height, 2:1 more width).
  scaler->screenMatchMode = platform::CanvasScaler::ScreenMatchMode::Expand;
  return go;
}

// A label with the dark outline the art uses for every text over the field.
platform::Text* Outlined(const char* name, Transform* parent, const Place& place, std::string_view text, int size,
                         Color color = Color::White(), TextAnchor align = TextAnchor::MiddleCenter) {
  return ui::OutlinedLabel(name, parent, place, text, {size, color, align}, false);
}

// A round button with its icon (0.56 of the button, a little above its middle).
platform::Button* RoundButton(const char* name, Transform* parent, const Place& place, const char* button,
                              const char* icon, std::function<void()> onClick) {
  platform::Button* b = ui::ButtonBox(name, parent, place, button, std::move(onClick));
  const float d = place.size.x;
  GameObject* ic = ui::Element("Icon", b->transform(), Mid(0, d * 0.04f, d * 0.56f, d * 0.56f));
  ui::AddImage(ic, icon)->raycastTarget = false;
  return b;
}

// A wide button with an icon on its left and a caption.
platform::Button* WideButton(const char* name, Transform* parent, const Place& place, const char* button,
                             const char* icon, std::string_view caption, std::function<void()> onClick) {
  platform::Button* b = ui::ButtonBox(name, parent, place, button, std::move(onClick));
  const float h = place.size.y;
  GameObject* ic = ui::Element("Icon", b->transform(), {{0, 0.5f}, {h * 0.3f, h * 0.04f}, {h * 0.55f, h * 0.55f}});
  ui::AddImage(ic, icon)->raycastTarget = false;
  Outlined("Caption", b->transform(), Mid(h * 0.35f, h * 0.04f, place.size.x - h, h * 0.7f), caption,
           static_cast<int>(h * 0.32f));
  return b;
}

// A bar: the art's back with its fill drawn as a horizontal fill, `inset` in.
platform::Slider* Bar(const char* name, Transform* parent, const Place& place, const char* fill, Vector2 inset) {
  GameObject* go = ui::Element(name, parent, place);
  ui::AddImage(go, Art::kBarBack)->raycastTarget = false;
  auto* slider = go->AddComponent<platform::Slider>();
  slider->SetInteractable(false);
  slider->transition = platform::Selectable::Transition::None;
  GameObject* f = ui::Stretched("Fill", go->transform());
  platform::RectTransform::Of(f)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * inset.x, -2 * inset.y}, {0, 0});
  platform::Image* image = ui::AddImage(f, fill);
  image->type = platform::Image::Type::Filled;
  image->fillMethod = platform::FillMethod::Horizontal;
  image->fillOrigin = platform::FillOrigin::Left;
  image->raycastTarget = false;
  slider->fillRect = platform::RectTransform::Of(f);
  return slider;
}

// Runs `f` on the battle's menu controller when the button is pressed.
std::function<void()> OnMenu(void (MenuManager::*f)()) {
  return [f] {
    if (MenuManager* m = MenuManager::Instance()) (m->*f)();
  };
}

constexpr const char* kBoostPanelJson = R"({
  "parameters": [{"name": "show", "type": "bool"}],
  "entry": "Hidden",
  "clips": [
    {"name": "Hidden", "length": 0.2, "tracks": [
      {"path": "Slide", "property": "position", "keys": [[0, [0, 0]], [0.2, [-180, 0]]]}]},
    {"name": "Shown", "length": 0.2, "tracks": [
      {"path": "Slide", "property": "position", "keys": [[0, [-180, 0]], [0.2, [0, 0]]]}]}
  ],
  "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Shown", "clip": "Shown"}],
  "transitions": [
    {"from": "Hidden", "to": "Shown", "when": [{"param": "show", "is": true}]},
    {"from": "Shown", "to": "Hidden", "when": [{"param": "show", "is": false}]}
  ]
})";

constexpr const char* kBoostToggleJson = R"({
  "parameters": [{"name": "on", "type": "bool"}],
  "entry": "Off",
  "clips": [
    {"name": "Off", "length": 0.15, "tracks": [
      {"path": "Icon", "property": "scale", "keys": [[0, 1.15], [0.15, 1]]}]},
    {"name": "On", "length": 0.15, "tracks": [
      {"path": "Icon", "property": "scale", "keys": [[0, 1], [0.15, 1.15]]}]}
  ],
  "states": [{"name": "Off", "clip": "Off"}, {"name": "On", "clip": "On"}],
  "transitions": [
    {"from": "Off", "to": "On", "when": [{"param": "on", "is": true}]},
    {"from": "On", "to": "Off", "when": [{"param": "on", "is": false}]}
  ]
})";

// Top left: the fortress's health; top centre: the waves.
void BuildBars(Transform* hud, UI_UI& bars) {
  platform::Slider* health = Bar("HealthBar", hud, TL(70, 18, 420, 40), Art::kBarFill, {8, 7});
  health->SetValueWithoutNotify(1);
  ui::ImageBox("Heart", hud, TL(14, 8, 60, 60), Art::kIconHeart);
  bars.healthSlider = health;
  bars.health = Outlined("HealthText", hud, TL(78, 18, 404, 40), "", 22);

  platform::Slider* waves = Bar("WaveBar", hud, TC(560, 18, 252, 24), Art::kBarWave, {5, 4});
  ui::ImageBox("Skull", hud, TC(522, 8, 44, 44), Art::kIconSkull);
  bars.enemyWavePercentSlider = waves;
  // The level's name under the wave bar is the top bar's (GamePanel).
}

// Top right: coins, sound and music (the pause button in the corner is the top bar's).
void BuildTopRight(Transform* hud, UI_UI& bars, MenuManager& menu) {
  // The coin counter is also the "more coins" button.
  ui::ButtonBox("CoinPill", hud, TR(928, 14, 230, 64), Art::kPill, OnMenu(&MenuManager::showGetCoins));
  ui::ImageBox("CoinIcon", hud, TR(924, 10, 72, 72), Art::kIconCoin);
  bars.coinTxt = Outlined("Coins", hud, TR(990, 14, 160, 64), "0", 28, kGold);

  menu.soundImageOn = Art::kIconSoundOn;
  menu.soundImageOff = Art::kIconSoundOff;
  menu.musicImageOn = Art::kIconMusicOn;
  menu.musicImageOff = Art::kIconMusicOff;
  platform::Button* sound = RoundButton("Sound", hud, TR(1034, 86, 60, 60), Art::kRoundBlue, Art::kIconSoundOn,
                                        OnMenu(&MenuManager::TurnSound));
  platform::Button* music = RoundButton("Music", hud, TR(1098, 86, 60, 60), Art::kRoundBlue, Art::kIconMusicOn,
                                        OnMenu(&MenuManager::TurnMusic));
  menu.soundImage = sound->transform()->Find("Icon")->gameObject()->GetComponent<platform::Image>();
  menu.musicImage = music->transform()->Find("Icon")->gameObject()->GetComponent<platform::Image>();
}

// Bottom right: the grenade and flame-bottle buttons over the fuel gauge.
void BuildThrows(Transform* hud, BattleSceneIndex& index) {
  GameObject* fuelGo = ui::Element("Fuel", hud, BR(960, 654, 310, 44));
  auto* fuel = fuelGo->AddComponent<FuelBarController>();
  platform::Slider* gauge = Bar("Gauge", fuelGo->transform(), {{0, 0.5f}, {40, -1}, {269, 26}}, Art::kBarFuel, {5, 4.5f});
  gauge->SetValueWithoutNotify(1);
  ui::ImageBox("FuelIcon", fuelGo->transform(), {{0, 0.5f}, {0, 0}, {44, 44}}, Art::kIconFuel);
  fuel->fuelBarSlider = gauge;
  fuel->fuelBarTxt = Outlined("FuelText", fuelGo->transform(), {{0, 0.5f}, {45, 0}, {259, 30}}, "100 ", 18);

  auto makeButton = [&](const char* name, const char* icon, float x, platform::Image*& lock, platform::Text*& cost) {
    platform::Button* b =
        RoundButton(name, hud, BR(x, 540, 112, 112), Art::kButtonRound, icon, {});
    lock = ui::FillOver("Lock", b->transform(), Art::kCooldown, Color::White(), platform::FillMethod::Radial360,
                        platform::FillOrigin::RadialTop);
    lock->fillClockwise = false;
    cost = Outlined("Cost", b->transform(), {{1, 0}, {-4, 4}, {50, 30}}, "25", 18, Color::White(),
                    TextAnchor::MiddleRight);
    return b;
  };
  platform::Image* grenadeLock = nullptr;
  platform::Image* flameLock = nullptr;
  platform::Text* grenadeCost = nullptr;
  platform::Text* flameCost = nullptr;
  platform::Button* grenade = makeButton("Grenade", Art::kIconGrenade, 1030, grenadeLock, grenadeCost);
  platform::Button* flame = makeButton("FlameBottle", Art::kIconFlame, 1152, flameLock, flameCost);

  auto* g = grenade->gameObject()->AddComponent<GrenadeBtn>();
  g->grenadeLocator = platform::Templates::Find(Arsenal::kGrenadeLocator);
  g->grenade = platform::Templates::Find(Arsenal::kGrenade);
  g->throwSound = platform::AudioClip::Load(Art::kSoundThrow);
  g->costTxt = grenadeCost;
  g->btn = grenade;
  auto* f = flame->gameObject()->AddComponent<FlameBottleBtn>();
  f->locator = platform::Templates::Find(Arsenal::kFlameLocator);
  f->flameBottle = platform::Templates::Find(Arsenal::kFlameBottle);
  f->throwSound = platform::AudioClip::Load(Art::kSoundBottleThrow);
  f->costTxt = flameCost;
  f->btn = flame;
  for (auto [go, thrower] : {std::pair{grenade->gameObject(), static_cast<ThrowButton*>(g)},
                             std::pair{flame->gameObject(), static_cast<ThrowButton*>(f)}}) {
    auto* drag = go->AddComponent<platform::DragRelay>();
    Handle<ThrowButton> h(thrower);
    drag->onBeginDrag.AddListener([h] { if (h) h->BeginDrag(); });
    drag->onDrag.AddListener([h] { if (h) h->OnDrag(); });
    drag->onEndDrag.AddListener([h] { if (h) h->EndDrag(); });
  }
  fuel->grenadeBtn = grenade;
  fuel->grenadeFillImage = grenadeLock;
  fuel->flameBottleBtn = flame;
  fuel->flameBottleFillImage = flameLock;
  index.grenadeButton = grenade;
  index.flameButton = flame;
}

// Bottom left: the boost toggle, and the panel of special arrows it slides out.
void BuildBoosts(Transform* hud, BattleSceneIndex& index) {
  GameObject* root = ui::Element("Boosts", hud, BL(0, 180, 260, 540));
  auto* boost = root->AddComponent<BoostItemUI>();

  // The panel's pivot is its middle, where the slide rests when open: the
  // animation moves the slide's local position, from the pivot.
  GameObject* panelGo = ui::Element("Panel", root->transform(), BL(8, 196, 120, 400));
  platform::RectTransform::Of(panelGo)->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {120, 400}, {8 + 60, 124 + 200});
  GameObject* slide = ui::Stretched("Slide", panelGo->transform());
  ui::AddImage(slide, Art::kBoostPanel)->raycastTarget = false;
  struct Kind {
    const char* name;
    const char* icon;
    void (BoostItemUI::*use)();
    Handle<platform::Button> BoostItemUI::*button;
    Handle<platform::Text> BoostItemUI::*remain;
    Handle<platform::Button> BattleSceneIndex::*indexed;
  };
  const Kind kinds[] = {
      {"Lightning", Art::kIconLightning, &BoostItemUI::ActiveLightningArrow, &BoostItemUI::LA_Button,
       &BoostItemUI::LA_remainTxt, &BattleSceneIndex::lightningButton},
      {"Poison", Art::kIconPoison, &BoostItemUI::ActivePoisonArrow, &BoostItemUI::PA_Button,
       &BoostItemUI::PA_remainTxt, &BattleSceneIndex::poisonButton},
      {"Freeze", Art::kIconFreeze, &BoostItemUI::ActiveFrezzeArrow, &BoostItemUI::FA_Button,
       &BoostItemUI::FA_remainTxt, &BattleSceneIndex::freezeButton},
  };
  Handle<BoostItemUI> h(boost);
  for (int i = 0; i < 3; ++i) {
    const Kind& k = kinds[i];
    auto use = k.use;
    platform::Button* b = RoundButton(k.name, slide->transform(), {{0.5f, 1}, {0, -16 - 124.0f * i}, {96, 96}},
                                      Art::kButtonRound, k.icon, [h, use] { if (h) (h.get()->*use)(); });
    b->transform()->Find("Icon")->gameObject()->GetComponent<platform::RectTransform>()->SetSizeDelta({60, 60});
    boost->*k.button = b;
    boost->*k.remain = Outlined("Remain", b->transform(), {{1, 0}, {0, -2}, {48, 30}}, "x3", 20);
    index.*k.indexed = b;
  }
  // The animator binds its tracks to the children there are now.
  auto* panelAnim = panelGo->AddComponent<platform::Animator>();
  panelAnim->SetController(Effects::ControllerOr("animators/ui/boost_panel", "boost_panel", kBoostPanelJson));

  platform::Button* toggle = RoundButton("BoostToggle", root->transform(), BL(16, 600, 104, 104), Art::kRoundBlue,
                                         Art::kIconBoost, [h] { if (h) h->BoostItem(); });
  auto* toggleAnim = toggle->gameObject()->AddComponent<platform::Animator>();
  toggleAnim->SetController(Effects::ControllerOr("animators/ui/boost_toggle", "boost_toggle", kBoostToggleJson));

  GameObject* active = ui::ImageBox("ActiveBoost", root->transform(), BL(128, 622, 110, 60), Art::kPill);
  GameObject* activeIcon = ui::ImageBox("Icon", active->transform(), {{0, 0.5f}, {4, 0}, {48, 48}}, Art::kIconBoost);
  boost->activeIcon = activeIcon->GetComponent<platform::Image>();
  boost->lightningIcon = Art::kIconLightning;
  boost->poisonIcon = Art::kIconPoison;
  boost->freezeIcon = Art::kIconFreeze;
  boost->timeRemainTxt = Outlined("Seconds", active->transform(), {{1, 0.5f}, {-10, 0}, {56, 44}}, "", 26, kGold,
                                  TextAnchor::MiddleRight);
  boost->boostItemAnim = panelAnim;
  boost->boostButtonAnim = toggleAnim;
  boost->activeIcons = active;
  index.boostToggle = toggle;
  index.boostPanel = panelGo;
}

GameObject* Hint(const char* name, Transform* parent, const Place& place, const char* icon, std::string_view text) {
  GameObject* go = ui::Element(name, parent, place);
  if (icon) ui::ImageBox("Icon", go->transform(), {{0.5f, 1}, {0, 0}, {80, 80}}, icon);
  Outlined("Text", go->transform(), {{0.5f, 0}, {0, 0}, {place.size.x, 40}}, text, 24);
  return go;
}

// The hints: tapping to aim (the first seconds of every battle) and, in the
// first level, what the wall is for and how the throws work.
void BuildHints(Transform* menuRoot, Transform* hud, MenuManager& menu, CrossbowShootPointBtn& point) {
  menu.tapOnScreenTutorial = Hint("TapHint", menuRoot, TL(60, 290, 460, 130), Art::kIconHand,
                                  Tr("点击战场，弩箭就会射向那里", "Tap the field to aim the crossbow"));
  // On the HUD, so it goes with it when the battle ends or pauses.
  point.tutorialTxt = Hint("AimHint", hud, TC(340, 440, 600, 44), nullptr,
                           Tr("别让敌人走到城墙前!", "Stop the enemies before they reach the wall!"));

  GameObject* throwsRoot = ui::Element("ThrowTutorial", hud, BR(896, 388, 340, 130));
  auto* tutorial = throwsRoot->AddComponent<Tutorial>();
  GameObject* box = ui::Stretched("Container", throwsRoot->transform());
  ui::AddImage(box, Art::kPanel)->raycastTarget = false;
  platform::Text* text = ui::Label(
      "Text", box->transform(), Mid(0, 0, 280, 110),
      Tr("按钮亮起后，把手雷或燃烧瓶拖到敌人身上", "When a button lights up, drag a grenade or a flame bottle onto the enemies"),
      {20, kInk, TextAnchor::MiddleCenter});
  text->wrap = true;
  Handle<Tutorial> th(tutorial);
  platform::Button* close = RoundButton("Close", throwsRoot->transform(), {{1, 1}, {14, 14}, {44, 44}}, Art::kButtonRed,
                                        Art::kIconClose, [th] { if (th) th->Close(); });
  tutorial->tutContainer = box;
  tutorial->closeBtn = close->gameObject();
  // Only the first level teaches the throws.
  if (GlobalValue::levelPlaying != 1) {
    box->SetActive(false);
    close->gameObject()->SetActive(false);
  }

  // The soldier slots' hints stay hidden; they are part of the scene all the same.
  menu.hireMeTutorial = Hint("HireHint", menuRoot, BC(440, 430, 400, 40), nullptr,
                             Tr("点击 + 雇佣弓箭手", "Tap + to hire an archer"));
  menu.upgradeMeTutorial = Hint("UpgradeHint", menuRoot, BC(440, 430, 400, 40), nullptr,
                                Tr("再次点击升级", "Tap again to upgrade"));
}

GameObject* Screen(const char* name, Transform* parent, float dim = 0.6f) {
  GameObject* go = ui::Stretched(name, parent);
  ui::AddImage(go, "", Color(0.05f, 0.03f, 0.02f, dim));  // blocks the battlefield behind it
  return go;
}

// The large panel with its ribbon and title.
GameObject* Window(Transform* screen, const char* panel, Vector2 size, const char* ribbon, const char* title) {
  GameObject* w = ui::ImageBox("Window", screen, Mid(0, -10, size.x, size.y), panel);
  GameObject* r = ui::ImageBox("Ribbon", w->transform(), {{0.5f, 1}, {0, 64}, {640, 140}}, ribbon);
  Outlined("Title", r->transform(), Mid(0, 12, 620, 90), title, 54, Color::White());
  return w;
}

bool HasHome() { return platform::SceneManager::IsRegistered(Scenes::Menu); }

void BuildVictory(Transform* screens, MenuManager& menu, BattleSceneIndex& index) {
  GameObject* screen = Screen("Victory", screens);
  GameObject* w = Window(screen->transform(), Art::kPanelLarge, {760, 520}, Art::kRibbon, Tr("胜利", "VICTORY"));
  auto* v = screen->AddComponent<Menu_Victory>();
  ui::ImageBox("Rays", w->transform(), Mid(0, 80, 640, 640), Art::kRays, Color(1, 1, 1, 0.55f));
  GameObject* stars[3] = {};
  const float xs[3] = {-190, 0, 190}, ys[3] = {60, 90, 60}, sizes[3] = {140, 170, 140};
  for (int i = 0; i < 3; ++i) {
    ui::ImageBox(("StarSlot" + std::to_string(i + 1)).c_str(), w->transform(), Mid(xs[i], ys[i], sizes[i], sizes[i]),
                 Art::kStarOff);
    stars[i] = ui::ImageBox(("Star" + std::to_string(i + 1)).c_str(), w->transform(),
                            Mid(xs[i], ys[i], sizes[i], sizes[i]), Art::kStarOn);
  }
  ui::Label("Level", w->transform(), Mid(0, -40, 600, 40),
            std::string(Tr("关卡 ", "Level ")) + std::to_string(GlobalValue::levelPlaying),
            {28, kInk, TextAnchor::MiddleCenter});
  // The coins picked up in this battle.
  ui::ImageBox("Coin", w->transform(), Mid(-34, -84, 40, 40), Art::kIconCoin);
  auto* tally = screens->gameObject()->AddComponent<CoinTally>();
  tally->label = ui::Label("Coins", w->transform(), Mid(34, -84, 100, 40), "+0", {26, kInk, TextAnchor::MiddleLeft});

  // After the stars: the menu group (replay, and home once there is a home
  // screen), and the next level when there is one.
  GameObject* menuGroup = ui::Element("Menu", w->transform(), {{0.5f, 0}, {-150, 50}, {300, 90}});
  platform::Button* replay = WideButton("Replay", menuGroup->transform(), Mid(HasHome() ? 40 : 0, 0, 220, 80),
                                        Art::kButtonOrange, Art::kIconRestart, Tr("再玩", "Replay"),
                                        OnMenu(&MenuManager::RestarLevel));
  if (HasHome())
    RoundButton("Home", menuGroup->transform(), Mid(-110, 0, 80, 80), Art::kRoundBlue, Art::kIconHome,
                OnMenu(&MenuManager::LoadHomeMenuScene));
  GameObject* restartGroup = ui::Element("Restart", w->transform(), {{0.5f, 0}, {0, 50}, {240, 90}});
  WideButton("Restart", restartGroup->transform(), Mid(0, 0, 220, 80), Art::kButtonOrange, Art::kIconRestart,
             Tr("重来", "Restart"), OnMenu(&MenuManager::RestarLevel));
  GameObject* nextGroup = ui::Element("Next", w->transform(), {{0.5f, 0}, {150, 50}, {300, 90}});
  platform::Button* next = WideButton("Next", nextGroup->transform(), Mid(0, 0, 240, 80), Art::kButton,
                                      Art::kIconNext, Tr("下一关", "Next"), OnMenu(&MenuManager::LoadNextLevel));
  v->Menu = menuGroup;
  v->Restart = restartGroup;
  v->Next = nextGroup;
  v->Star1 = stars[0];
  v->Star2 = stars[1];
  v->Star3 = stars[2];
  menu.VictotyUI = screen;
  index.nextButton = next;
  index.restartButton = replay;
}

void BuildFailure(Transform* screens, MenuManager& menu, BattleSceneIndex& index) {
  GameObject* screen = Screen("Failure", screens);
  GameObject* w = Window(screen->transform(), Art::kPanelLarge, {760, 520}, Art::kRibbonDefeat, Tr("失败", "DEFEAT"));
  ui::ImageBox("Emblem", w->transform(), Mid(0, 95, 200, 200), Art::kEmblemDefeat);
  ui::Label("Subtitle", w->transform(), Mid(0, -55, 640, 70),
            Tr("城墙被攻破了\n雇佣士兵、使用强化箭再来一次!", "The wall has fallen\nHire soldiers and use boosts, then try again!"),
            {26, kInk, TextAnchor::MiddleCenter});
  platform::Button* restart =
      WideButton("Retry", w->transform(), {{0.5f, 0}, {HasHome() ? 130.0f : 0.0f, 40}, {260, 88}}, Art::kButtonOrange,
                 Art::kIconRestart, Tr("重试", "Retry"), OnMenu(&MenuManager::RestarLevel));
  if (HasHome())
    WideButton("Home", w->transform(), {{0.5f, 0}, {-130, 40}, {260, 88}}, Art::kButtonBlue, Art::kIconHome,
               Tr("主页", "Home"), OnMenu(&MenuManager::LoadHomeMenuScene));
  menu.FailUI = screen;
  index.failRestartButton = restart;
}

void BuildLoading(Transform* screens, MenuManager& menu) {
  GameObject* screen = Screen("Loading", screens, 0.92f);
  Outlined("Title", screen->transform(), Mid(0, 60, 600, 60), Tr("加载中", "Loading"), 40, kPale);
  platform::Slider* bar = Bar("Progress", screen->transform(), Mid(0, -10, 420, 40), Art::kBarLoading, {8, 7});
  menu.slider = bar;
  menu.progressText = Outlined("Percent", screen->transform(), Mid(0, -10, 404, 40), "0%", 22);
  menu.LoadingUI = screen;
}

void BuildNotEnoughCoins(Transform* screens) {
  GameObject* root = ui::Stretched("NotEnoughCoins", screens);
  auto* popup = root->AddComponent<NotEnoughCoins>();
  GameObject* panel = ui::Stretched("Panel", root->transform());
  ui::AddImage(panel, "", Color(0.05f, 0.03f, 0.02f, 0.4f));
  GameObject* box = ui::ImageBox("Box", panel->transform(), Mid(0, 0, 520, 300), Art::kPanelSmall);
  ui::ImageBox("Coin", box->transform(), Mid(0, 70, 80, 80), Art::kIconCoin);
  ui::Label("Text", box->transform(), Mid(0, -4, 460, 70),
            Tr("积分不足!\n击败敌人就能获得积分", "Not enough coins!\nDefeat enemies to collect more."),
            {24, kInk, TextAnchor::MiddleCenter});
  Handle<NotEnoughCoins> h(popup);
  WideButton("Ok", box->transform(), Mid(0, -92, 200, 70), Art::kButton, Art::kIconPlay, Tr("好的", "OK"),
             [h] { if (h) h->Close(); });
  popup->Panel = panel;
}

}  // namespace

void BattleHud::Build(BattleSceneIndex& index) {
  GameObject* canvas = RootCanvas("Canvas", 0);

  // The battlefield above the wall aims the crossbow; it lies under everything else.
  GameObject* touch = GameObject::Create("TouchArea", canvas->transform());
  platform::RectTransform::Of(touch)->Set({0, kWallShare}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::AddImage(touch, "", Color::Clear());
  auto* point = touch->AddComponent<CrossbowShootPointBtn>();
  Handle<CrossbowShootPointBtn> ph(point);
  touch->AddComponent<platform::PressRelay>()->onPointerDown.AddListener([ph] { if (ph) ph->SetPoint(); });
  index.touchArea = platform::RectTransform::Of(touch);
  point->crosshairObj = ui::ImageBox("Crosshair", canvas->transform(), Mid(0, 0, 96, 96), Art::kCrosshair);

  GameObject* menuGo = ui::Stretched("Menu", canvas->transform());
  auto* menu = menuGo->AddComponent<MenuManager>();
  // The labels floating over the field are drawn before the HUD, so its bars and
  // buttons stay on top of them.
  GameObject* fieldTexts = ui::Stretched("FieldTexts", menuGo->transform());
  if (FloatingTextManager* labels = index.floatingTexts.get()) labels->hudRoot = fieldTexts->transform();
  GameObject* hud = ui::Stretched("UI", menuGo->transform());
  auto* bars = hud->AddComponent<UI_UI>();
  menu->UI = hud;
  BuildBars(hud->transform(), *bars);
  BuildTopRight(hud->transform(), *bars, *menu);
  BuildThrows(hud->transform(), index);
  BuildBoosts(hud->transform(), index);
  platform::Button* autoAim = RoundButton("AutoAim", hud->transform(), TR(1172, 110, 96, 96), Art::kRoundGreen,
                                          Art::kIconAuto, OnMenu(&MenuManager::SetAutoShooting));
  point->percentImg = ui::FillOver("Time", autoAim->transform(), Art::kCooldown, Color(1, 1, 1, 0.5f),
                                   platform::FillMethod::Radial360, platform::FillOrigin::RadialTop);
  point->autoShootingBtn = autoAim->gameObject();
  index.autoAimButton = autoAim;
  BuildHints(menuGo->transform(), hud->transform(), *menu, *point);

  // Screens sit on a canvas of their own, above the labels floating over the field.
  GameObject* screens = RootCanvas("ScreensCanvas", 10);
  BuildVictory(screens->transform(), *menu, index);
  BuildFailure(screens->transform(), *menu, index);
  BuildLoading(screens->transform(), *menu);
  BuildNotEnoughCoins(screens->transform());
}

}  // namespace game
