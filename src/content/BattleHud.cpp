#include "content/BattleHud.h"

#include <string>

#include "arsenal/BoostItemUI.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "arsenal/FlameBottleBtn.h"
#include "arsenal/FuelBarController.h"
#include "arsenal/GrenadeBtn.h"
#include "arsenal/Tutorial.h"
#include "battle/MenuManager.h"
#include "battle/Menu_Victory.h"
#include "battle/SceneNames.h"
#include "battle/UI_UI.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleArt.h"
#include "content/BattleScene.h"
#include "content/EffectTemplates.h"
#include "content/UiBuilder.h"
#include "home/NotEnoughCoins.h"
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
using ui::At;
using ui::Place;

namespace {

const Color kGold = Color::Hex(0xffd34d);
const Color kInk = Color::Hex(0x2b1d12);
const Color kShade = Color(0, 0, 0, 0.55f);
const Color kPanelTint = Color::Hex(0x3a2a1c, 0.88f);

ui::TextStyle Style(int size, Color color = Color::White(), TextAnchor a = TextAnchor::MiddleCenter) {
  return {size, color, a};
}

GameObject* RootCanvas(const char* name, int order) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<platform::Canvas>()->sortingOrder = order;
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  return go;
}

// A round icon button: a coloured disc with the icon over it.
platform::Button* IconButton(const char* name, Transform* parent, const Place& place, const char* icon,
                             std::function<void()> onClick, const char* disc = Art::kButtonRound) {
  platform::Button* b = ui::ButtonBox(name, parent, place, disc, std::move(onClick));
  GameObject* ic = ui::Stretched("Icon", b->transform(), place.size.x * 0.16f);
  ui::AddImage(ic, icon)->raycastTarget = false;
  return b;
}

platform::Button* TextButton(const char* name, Transform* parent, const Place& place, const char* text,
                             std::function<void()> onClick, const char* sprite = Art::kButton) {
  platform::Button* b = ui::ButtonBox(name, parent, place, sprite, std::move(onClick));
  ui::Caption(b, text, Style(26));
  return b;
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
      {"path": "Slide", "property": "position", "keys": [[0, [0, 0]], [0.2, [480, 0]]]}]},
    {"name": "Shown", "length": 0.2, "tracks": [
      {"path": "Slide", "property": "position", "keys": [[0, [480, 0]], [0.2, [0, 0]]]}]}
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
      {"path": "Icon", "property": "rotation", "keys": [[0, 45], [0.15, 0]]}]},
    {"name": "On", "length": 0.15, "tracks": [
      {"path": "Icon", "property": "rotation", "keys": [[0, 0], [0.15, 45]]}]}
  ],
  "states": [{"name": "Off", "clip": "Off"}, {"name": "On", "clip": "On"}],
  "transitions": [
    {"from": "Off", "to": "On", "when": [{"param": "on", "is": true}]},
    {"from": "On", "to": "Off", "when": [{"param": "on", "is": false}]}
  ]
})";

// Top left: the fortress's health and the waves still to come.
void BuildBars(Transform* hud, UI_UI& bars) {
  GameObject* panel = ui::ImageBox("HealthPanel", hud, At(0, 1, {14, -12}, {400, 78}), Art::kPanel);
  ui::ImageBox("Heart", panel->transform(), At(0, 1, {10, -8}, {36, 36}), Art::kIconHeart);
  platform::Slider* health =
      ui::Bar("HealthBar", panel->transform(), At(0, 1, {54, -10}, {332, 32}), Art::kBarBack, Art::kBarFill, Color::White());
  health->SetValueWithoutNotify(1);
  platform::Text* healthText = ui::Label("HealthText", health->transform(), At(0.5f, 0.5f, {0, 0}, {320, 30}),
                                         "1000/1000", Style(20));
  ui::ImageBox("Skull", panel->transform(), At(0, 0, {14, 6}, {28, 28}), Art::kIconSkull);
  platform::Slider* waves = ui::Bar("WaveBar", panel->transform(), At(0, 0, {54, 10}, {332, 20}), Art::kBarBack,
                                    Art::kBarWave, Color::White(), 3);
  bars.healthSlider = health;
  bars.health = healthText;
  bars.enemyWavePercentSlider = waves;
}

// Top right: coins and the pause, sound and music buttons.
void BuildTopRight(Transform* hud, UI_UI& bars, MenuManager& menu, BattleSceneIndex& index) {
  GameObject* coins = ui::ImageBox("Coins", hud, At(1, 1, {-214, -14}, {176, 52}), Art::kPanel);
  ui::ImageBox("CoinIcon", coins->transform(), At(0, 0.5f, {8, 0}, {40, 40}), Art::kIconCoin);
  bars.coinTxt = ui::Label("CoinText", coins->transform(), At(1, 0.5f, {-12, 0}, {116, 44}), "0",
                           Style(28, kGold, TextAnchor::MiddleRight));

  menu.soundImageOn = Art::kIconSoundOn;
  menu.soundImageOff = Art::kIconSoundOff;
  menu.musicImageOn = Art::kIconMusicOn;
  menu.musicImageOff = Art::kIconMusicOff;
  platform::Button* music = IconButton("Music", hud, At(1, 1, {-14, -12}, {56, 56}), Art::kIconMusicOn,
                                       OnMenu(&MenuManager::TurnMusic));
  platform::Button* sound = IconButton("Sound", hud, At(1, 1, {-78, -12}, {56, 56}), Art::kIconSoundOn,
                                       OnMenu(&MenuManager::TurnSound));
  platform::Button* pause = IconButton("Pause", hud, At(1, 1, {-142, -12}, {56, 56}), Art::kIconPause,
                                       OnMenu(&MenuManager::Pause));
  // Re-anchored: the coin panel sits left of the three buttons.
  platform::RectTransform::Of(coins)->SetAnchoredPosition({-208, -14});
  menu.musicImage = music->transform()->Find("Icon")->gameObject()->GetComponent<platform::Image>();
  menu.soundImage = sound->transform()->Find("Icon")->gameObject()->GetComponent<platform::Image>();
  index.pauseButton = pause;
}

// Left edge: the fuel gauge over the grenade and flame-bottle buttons.
void BuildThrows(Transform* hud, BattleSceneIndex& index) {
  GameObject* fuelGo = ui::ImageBox("Fuel", hud, At(0, 0.5f, {14, 150}, {104, 34}), Art::kPanel);
  auto* fuel = fuelGo->AddComponent<FuelBarController>();
  ui::ImageBox("FuelIcon", fuelGo->transform(), At(0, 0.5f, {4, 0}, {26, 26}), Art::kIconFuel);
  platform::Slider* gauge = ui::Bar("Gauge", fuelGo->transform(), At(0, 0.5f, {32, 0}, {66, 22}), Art::kBarBack,
                                    Art::kBarFuel, Color::White(), 3);
  gauge->SetValueWithoutNotify(1);
  fuel->fuelBarSlider = gauge;
  fuel->fuelBarTxt =
      ui::Label("FuelText", gauge->transform(), At(0.5f, 0.5f, {0, 0}, {66, 22}), "100 ", Style(16));

  struct Throw {
    const char* name;
    const char* icon;
    float y;
  };
  auto makeButton = [&](const Throw& t, platform::Image*& lockFill, platform::Text*& cost) {
    platform::Button* b = IconButton(t.name, hud, At(0, 0.5f, {14, t.y}, {104, 104}), t.icon, {},
                                     Art::kButtonRound);
    lockFill = ui::FillOver("Lock", b->transform(), Art::kCooldown, Color(0, 0, 0, 0.6f),
                            platform::FillMethod::Radial360, platform::FillOrigin::RadialTop);
    GameObject* tag = ui::ImageBox("CostTag", b->transform(), At(0.5f, 0, {0, -6}, {64, 26}), Art::kPanel);
    ui::ImageBox("FuelIcon", tag->transform(), At(0, 0.5f, {3, 0}, {18, 18}), Art::kIconFuel);
    cost = ui::Label("Cost", tag->transform(), At(1, 0.5f, {-4, 0}, {40, 24}), "25", Style(17, Color::White(),
                                                                                           TextAnchor::MiddleRight));
    return b;
  };
  platform::Image* grenadeLock = nullptr;
  platform::Image* flameLock = nullptr;
  platform::Text* grenadeCost = nullptr;
  platform::Text* flameCost = nullptr;
  platform::Button* grenade = makeButton({"Grenade", Art::kIconGrenade, 26}, grenadeLock, grenadeCost);
  platform::Button* flame = makeButton({"FlameBottle", Art::kIconFlame, -94}, flameLock, flameCost);

  auto* g = grenade->gameObject()->AddComponent<GrenadeBtn>();
  g->grenadeLocator = platform::Templates::Find(Arsenal::kGrenadeLocator);
  g->grenade = platform::Templates::Find(Arsenal::kGrenade);
  g->throwSound = platform::AudioClip::Load(Art::kSoundThrow);
  g->costTxt = grenadeCost;
  g->btn = grenade;
  g->limitY = -5.5f;
  auto* f = flame->gameObject()->AddComponent<FlameBottleBtn>();
  f->locator = platform::Templates::Find(Arsenal::kFlameLocator);
  f->flameBottle = platform::Templates::Find(Arsenal::kFlameBottle);
  f->throwSound = platform::AudioClip::Load(Art::kSoundBottleThrow);
  f->costTxt = flameCost;
  f->btn = flame;
  f->limitY = -5.5f;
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

// Right edge: the boost toggle and the panel of special arrows it slides out.
void BuildBoosts(Transform* hud, BattleSceneIndex& index) {
  GameObject* root = ui::Element("Boosts", hud, At(1, 0.5f, {0, 0}, {460, 140}));
  auto* boost = root->AddComponent<BoostItemUI>();

  GameObject* panelGo = ui::Element("Panel", root->transform(), At(1, 0.5f, {-126, 40}, {330, 112}));
  auto* panelAnim = panelGo->AddComponent<platform::Animator>();
  panelAnim->SetController(Effects::ControllerOr("animators/boost_panel", "boost_panel", kBoostPanelJson));
  GameObject* slide = ui::Stretched("Slide", panelGo->transform());
  ui::AddImage(slide, Art::kPanel)->raycastTarget = false;
  struct Kind {
    const char* name;
    const char* icon;
    const char* disc;
    void (BoostItemUI::*use)();
    Handle<platform::Button> BoostItemUI::*button;
    Handle<platform::Text> BoostItemUI::*remain;
  };
  const Kind kinds[] = {
      {"Lightning", Art::kIconLightning, Art::kButtonRound, &BoostItemUI::ActiveLightningArrow,
       &BoostItemUI::LA_Button, &BoostItemUI::LA_remainTxt},
      {"Poison", Art::kIconPoison, Art::kRoundGreen, &BoostItemUI::ActivePoisonArrow, &BoostItemUI::PA_Button,
       &BoostItemUI::PA_remainTxt},
      {"Freeze", Art::kIconFreeze, Art::kRoundBlue, &BoostItemUI::ActiveFrezzeArrow, &BoostItemUI::FA_Button,
       &BoostItemUI::FA_remainTxt},
  };
  Handle<BoostItemUI> h(boost);
  float x = 12;
  for (const Kind& k : kinds) {
    auto use = k.use;
    platform::Button* b = IconButton(k.name, slide->transform(), At(0, 0.5f, {x, 4}, {92, 92}), k.icon,
                                     [h, use] { if (h) (h.get()->*use)(); }, k.disc);
    boost->*k.button = b;
    boost->*k.remain = ui::Label("Remain", b->transform(), At(1, 0, {2, -8}, {54, 28}), "x3",
                                 Style(22, Color::White(), TextAnchor::MiddleRight));
    if (k.use == &BoostItemUI::ActiveLightningArrow) index.lightningButton = b;
    if (k.use == &BoostItemUI::ActivePoisonArrow) index.poisonButton = b;
    if (k.use == &BoostItemUI::ActiveFrezzeArrow) index.freezeButton = b;
    x += 106;
  }
  platform::Button* toggle = IconButton("BoostToggle", root->transform(), At(1, 0.5f, {-14, 40}, {104, 104}),
                                        Art::kIconBoost, [h] { if (h) h->BoostItem(); }, Art::kRoundBlue);
  auto* toggleAnim = toggle->gameObject()->AddComponent<platform::Animator>();
  toggleAnim->SetController(Effects::ControllerOr("animators/boost_toggle", "boost_toggle", kBoostToggleJson));

  GameObject* active = ui::ImageBox("ActiveBoost", root->transform(), At(1, 0.5f, {-14, -44}, {104, 40}), Art::kPanel,
                                    Color::Hex(0x8a3fb0, 0.9f));
  ui::ImageBox("Icon", active->transform(), At(0, 0.5f, {6, 0}, {30, 30}), Art::kIconBoost);
  boost->timeRemainTxt = ui::Label("Seconds", active->transform(), At(1, 0.5f, {-10, 0}, {60, 36}), "",
                                   Style(24, Color::White(), TextAnchor::MiddleRight));
  boost->boostItemAnim = panelAnim;
  boost->boostButtonAnim = toggleAnim;
  boost->activeIcons = active;
  index.boostToggle = toggle;
  index.boostPanel = panelGo;
}

// The level's hints: the tap hint of every battle, and the first level's
// aiming and throwing hints.
void BuildHints(Transform* menuRoot, Transform* hud, MenuManager& menu, CrossbowShootPointBtn& point) {
  GameObject* tap = ui::Element("TapHint", menuRoot, At(0.5f, 0.5f, {0, 60}, {520, 70}));
  ui::AddImage(tap, Art::kPanel, kShade)->raycastTarget = false;
  ui::ImageBox("Hand", tap->transform(), At(0, 0.5f, {14, 0}, {50, 50}), Art::kIconHand);
  ui::Label("Text", tap->transform(), At(0, 0.5f, {76, 0}, {430, 60}),
            Tr("点击战场，弩箭就会射向那里", "Tap the field: the crossbow shoots there"), Style(24));
  menu.tapOnScreenTutorial = tap;

  GameObject* aim = ui::Element("AimHint", menuRoot, At(0.5f, 0.5f, {0, -20}, {620, 60}));
  ui::AddImage(aim, Art::kPanel, kShade)->raycastTarget = false;
  ui::Label("Text", aim->transform(), At(0.5f, 0.5f, {0, 0}, {600, 56}),
            Tr("敌人走到城墙前就会攻击它，别让它们靠近！", "Enemies attack the wall when they reach it. Stop them!"),
            Style(22, kGold));
  point.tutorialTxt = aim;

  GameObject* throwsRoot = ui::Element("ThrowTutorial", hud, At(0, 0.5f, {128, -40}, {360, 120}));
  auto* tutorial = throwsRoot->AddComponent<Tutorial>();
  GameObject* box = ui::Stretched("Container", throwsRoot->transform());
  ui::AddImage(box, Art::kPanel, kShade)->raycastTarget = false;
  ui::Label("Text", box->transform(), At(0.5f, 0.5f, {-14, 0}, {300, 108}),
            Tr("按钮亮起后，把手雷或燃烧瓶拖到敌人身上", "When a button lights up, drag a grenade or a flame bottle onto the enemies"),
            Style(20));
  Handle<Tutorial> th(tutorial);
  platform::Button* close =
      IconButton("Close", throwsRoot->transform(), At(1, 1, {8, 8}, {40, 40}), Art::kIconClose,
                 [th] { if (th) th->Close(); }, Art::kRoundBlue);
  tutorial->tutContainer = box;
  tutorial->closeBtn = close->gameObject();
  // Only the first level teaches the throws.
  if (GlobalValue::levelPlaying != 1) throwsRoot->SetActive(false);

  // Hints of the soldier slots stay hidden; they are kept for the scene data.
  GameObject* hire = ui::Label("HireHint", menuRoot, At(0.5f, 0, {-260, 160}, {300, 40}),
                               Tr("点击 + 雇佣弓箭手", "Tap + to hire an archer"), Style(22, kGold))
                         ->gameObject();
  GameObject* upgrade = ui::Label("UpgradeHint", menuRoot, At(0.5f, 0, {-260, 160}, {300, 40}),
                                  Tr("再次点击升级", "Tap again to upgrade"), Style(22, kGold))
                            ->gameObject();
  menu.hireMeTutorial = hire;
  menu.upgradeMeTutorial = upgrade;
}

GameObject* Screen(const char* name, Transform* parent, Color shade = kShade) {
  GameObject* go = ui::Stretched(name, parent);
  ui::AddImage(go, "", shade);  // blocks the battlefield behind it
  return go;
}

GameObject* Window(Transform* screen, Vector2 size, const char* title, Color titleColor) {
  GameObject* w = ui::ImageBox("Window", screen, At(0.5f, 0.5f, {0, 0}, size), Art::kPanel, Color::Hex(0x5a3b22, 0.97f));
  GameObject* ribbon = ui::ImageBox("Ribbon", w->transform(), At(0.5f, 1, {0, 34}, {size.x * 0.8f, 84}), Art::kRibbon,
                                    Color::Hex(0xb8322a));
  ui::Label("Title", ribbon->transform(), At(0.5f, 0.5f, {0, 6}, {size.x * 0.75f, 70}), title, Style(44, titleColor));
  return w;
}

void BuildVictory(Transform* screens, MenuManager& menu, BattleSceneIndex& index) {
  GameObject* screen = Screen("Victory", screens);
  GameObject* w = Window(screen->transform(), {620, 400}, Tr("胜利!", "Victory!"), kGold);
  auto* v = screen->AddComponent<Menu_Victory>();
  GameObject* stars[3] = {};
  const float xs[3] = {-150, 0, 150};
  const float ys[3] = {60, 84, 60};
  const float sizes[3] = {110, 140, 110};
  for (int i = 0; i < 3; ++i) {
    ui::ImageBox(("StarSlot" + std::to_string(i + 1)).c_str(), w->transform(),
                 At(0.5f, 0.5f, {xs[i], ys[i]}, {sizes[i], sizes[i]}), Art::kStarOff, Color(1, 1, 1, 0.9f));
    stars[i] = ui::ImageBox(("Star" + std::to_string(i + 1)).c_str(), w->transform(),
                            At(0.5f, 0.5f, {xs[i], ys[i]}, {sizes[i], sizes[i]}), Art::kStarOn);
  }
  ui::Label("Subtitle", w->transform(), At(0.5f, 0.5f, {0, -36}, {560, 40}),
            Tr("城堡守住了!", "The fortress holds!"), Style(26));

  // After the stars: the menu group (replay, and home once there is one), and
  // the next level when there is one.
  GameObject* menuGroup = ui::Element("Menu", w->transform(), At(0.5f, 0, {-130, 40}, {260, 90}));
  platform::Button* replay = TextButton("Replay", menuGroup->transform(), At(0.5f, 0.5f, {0, 0}, {220, 80}),
                                        Tr("再玩一次", "Replay"), OnMenu(&MenuManager::RestarLevel),
                                        Art::kButtonBlue);
  if (platform::SceneManager::IsRegistered(Scenes::Menu)) {
    platform::RectTransform::Of(replay->gameObject())->SetAnchoredPosition({40, 0});
    platform::RectTransform::Of(replay->gameObject())->SetSizeDelta({160, 80});
    IconButton("Home", menuGroup->transform(), At(0, 0.5f, {-30, 0}, {80, 80}), Art::kIconHome,
               OnMenu(&MenuManager::LoadHomeMenuScene));
  }
  GameObject* restartGroup = ui::Element("Restart", w->transform(), At(0.5f, 0, {0, 40}, {220, 90}));
  TextButton("Restart", restartGroup->transform(), At(0.5f, 0.5f, {0, 0}, {220, 80}), Tr("重来", "Restart"),
             OnMenu(&MenuManager::RestarLevel), Art::kButtonBlue);
  GameObject* nextGroup = ui::Element("Next", w->transform(), At(0.5f, 0, {130, 40}, {260, 90}));
  platform::Button* next = TextButton("Next", nextGroup->transform(), At(0.5f, 0.5f, {0, 0}, {220, 80}),
                                      Tr("下一关", "Next level"), OnMenu(&MenuManager::LoadNextLevel));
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
  GameObject* screen = Screen("Failure", screens, Color(0.15f, 0, 0, 0.6f));
  GameObject* w = Window(screen->transform(), {600, 340}, Tr("失败", "Defeat"), Color::White());
  ui::Label("Subtitle", w->transform(), At(0.5f, 0.5f, {0, 40}, {540, 80}),
            Tr("城堡被攻破了……\n雇佣士兵、使用强化箭再试一次!", "The fortress has fallen...\nHire soldiers and use boosts, then try again!"),
            Style(26));
  const bool home = platform::SceneManager::IsRegistered(Scenes::Menu);
  platform::Button* restart = TextButton("Restart", w->transform(), At(0.5f, 0, {home ? 60.0f : 0.0f, 48}, {240, 84}),
                                         Tr("重新开始", "Try again"), OnMenu(&MenuManager::RestarLevel));
  if (home)
    IconButton("Home", w->transform(), At(0.5f, 0, {-130, 48}, {84, 84}), Art::kIconHome,
               OnMenu(&MenuManager::LoadHomeMenuScene));
  menu.FailUI = screen;
  index.failRestartButton = restart;
}

void BuildPause(Transform* screens, MenuManager& menu) {
  GameObject* screen = Screen("Pause", screens);
  GameObject* w = Window(screen->transform(), {520, 380}, Tr("暂停", "Paused"), Color::White());
  TextButton("Resume", w->transform(), At(0.5f, 0.5f, {0, 40}, {300, 84}), Tr("继续", "Resume"),
             OnMenu(&MenuManager::Pause));
  TextButton("Restart", w->transform(), At(0.5f, 0.5f, {0, -60}, {300, 84}), Tr("重新开始", "Restart"),
             [] {
               // Restarting from the pause screen lets time run again first.
               if (MenuManager* m = MenuManager::Instance()) {
                 m->Pause();
                 m->RestarLevel();
               }
             },
             Art::kButtonBlue);
  if (platform::SceneManager::IsRegistered(Scenes::Menu))
    IconButton("Home", w->transform(), At(0.5f, 0, {0, -56}, {84, 84}), Art::kIconHome, [] {
      if (MenuManager* m = MenuManager::Instance()) {
        m->Pause();
        m->LoadHomeMenuScene();
      }
    });
  menu.PauseUI = screen;
}

void BuildLoading(Transform* screens, MenuManager& menu) {
  GameObject* screen = Screen("Loading", screens, Color::Hex(0x1a120c));
  ui::Label("Title", screen->transform(), At(0.5f, 0.5f, {0, 60}, {600, 60}), Tr("加载中", "Loading"), Style(40, kGold));
  platform::Slider* bar = ui::Bar("Progress", screen->transform(), At(0.5f, 0.5f, {0, -10}, {560, 34}), Art::kBarBack,
                                  Art::kBarLoading, Color::White(), 4);
  menu.slider = bar;
  menu.progressText = ui::Label("Percent", screen->transform(), At(0.5f, 0.5f, {0, -60}, {300, 40}), "0%", Style(26));
  menu.LoadingUI = screen;
}

void BuildNotEnoughCoins(Transform* screens) {
  GameObject* root = ui::Element("NotEnoughCoins", screens, At(0.5f, 0.5f, {0, 0}, {10, 10}));
  auto* popup = root->AddComponent<NotEnoughCoins>();
  GameObject* panel = ui::ImageBox("Panel", root->transform(), At(0.5f, 0.5f, {0, 0}, {460, 230}), Art::kPanel,
                                   Color::Hex(0x5a3b22, 0.97f));
  ui::ImageBox("Coin", panel->transform(), At(0.5f, 1, {0, -24}, {60, 60}), Art::kIconCoin);
  ui::Label("Text", panel->transform(), At(0.5f, 0.5f, {0, 0}, {420, 60}),
            Tr("金币不足!\n击败敌人可以获得金币", "Not enough coins!\nDefeat enemies to collect more."), Style(24));
  Handle<NotEnoughCoins> h(popup);
  TextButton("Ok", panel->transform(), At(0.5f, 0, {0, 18}, {160, 64}), Tr("好的", "OK"),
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
  GameObject* crosshair = ui::ImageBox("Crosshair", canvas->transform(), At(0.5f, 0.5f, {0, 0}, {72, 72}),
                                       Art::kCrosshair, Color(1, 0.9f, 0.3f, 0.9f));
  point->crosshairObj = crosshair;

  GameObject* menuGo = ui::Stretched("Menu", canvas->transform());
  auto* menu = menuGo->AddComponent<MenuManager>();
  GameObject* hud = ui::Stretched("UI", menuGo->transform());
  auto* bars = hud->AddComponent<UI_UI>();
  menu->UI = hud;
  BuildBars(hud->transform(), *bars);
  BuildTopRight(hud->transform(), *bars, *menu, index);
  GameObject* ribbon = ui::ImageBox("LevelRibbon", hud->transform(), At(0.5f, 1, {0, -8}, {260, 60}), Art::kRibbon,
                                    Color::Hex(0xb8322a));
  menu->levelTxt = ui::Label("Level", ribbon->transform(), At(0.5f, 0.5f, {0, 4}, {240, 50}), "", Style(30));
  BuildThrows(hud->transform(), index);
  BuildBoosts(hud->transform(), index);
  platform::Button* autoAim = IconButton("AutoAim", hud->transform(), At(0.5f, 0, {118, 12}, {84, 84}),
                                         Art::kIconAuto, OnMenu(&MenuManager::SetAutoShooting), Art::kRoundBlue);
  point->percentImg = ui::FillOver("Time", autoAim->transform(), Art::kCooldown, Color(1, 1, 1, 0.35f),
                                   platform::FillMethod::Radial360, platform::FillOrigin::RadialTop);
  point->autoShootingBtn = autoAim->gameObject();
  index.autoAimButton = autoAim;
  BuildHints(menuGo->transform(), hud->transform(), *menu, *point);

  // Screens sit on a canvas of their own, above the labels floating over the field.
  GameObject* screens = RootCanvas("ScreensCanvas", 10);
  BuildVictory(screens->transform(), *menu, index);
  BuildFailure(screens->transform(), *menu, index);
  BuildPause(screens->transform(), *menu);
  BuildLoading(screens->transform(), *menu);
  BuildNotEnoughCoins(screens->transform());
}

}  // namespace game
