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
#include "content/Layout.h"
#include "panels/NotEnoughCoins.h"
#include "localisation/Texts.h"
#include "localisation/LanguageManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"
#include "platform/ui/DragRelay.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PressRelay.h"
#include "progression/GlobalValue.h"

namespace game {

using platform::GameObject;
using platform::Handle;

namespace {

constexpr std::string_view kHudLayout = "ui/scenes/BattleHud.json";

// Switches `target` off when it wakes. Added after every component of the
// target's tree, so those have all woken (and published themselves) first.
class HiddenOnWake : public platform::Component {
 public:
  platform::Handle<GameObject> target;

 protected:
  void Awake() override {
    if (target) target->SetActive(false);
  }
};
constexpr std::string_view kScreensLayout = "ui/scenes/BattleScreens.json";

// Runs `f` on the battle's menu controller when the button is pressed.
std::function<void()> OnMenu(void (MenuManager::*f)()) {
  // The instance is looked up at the moment of the press, not captured, so a button that outlives
  // the menu controller does nothing instead of using a stale pointer.
  return [f] {
    if (MenuManager* m = MenuManager::Instance()) (m->*f)();
  };
}

// The panel rests closed until first opened: a closing slide at the start
// would show it open for a moment when the HUD appears.
constexpr const char* kBoostPanelJson = R"({
  "parameters": [{"name": "show", "type": "bool"}],
  "entry": "Closed",
  "clips": [
    {"name": "Closed", "length": 0.2, "tracks": [
      {"path": "Slide", "property": "position", "keys": [[0, [-180, 0]], [0.2, [-180, 0]]]}]},
    {"name": "Hidden", "length": 0.2, "tracks": [
      {"path": "Slide", "property": "position", "keys": [[0, [0, 0]], [0.2, [-180, 0]]]}]},
    {"name": "Shown", "length": 0.2, "tracks": [
      {"path": "Slide", "property": "position", "keys": [[0, [-180, 0]], [0.2, [0, 0]]]}]}
  ],
  "states": [{"name": "Closed", "clip": "Closed"}, {"name": "Hidden", "clip": "Hidden"}, {"name": "Shown", "clip": "Shown"}],
  "transitions": [
    {"from": "Closed", "to": "Shown", "when": [{"param": "show", "is": true}]},
    {"from": "Hidden", "to": "Shown", "when": [{"param": "show", "is": true}]},
    {"from": "Shown", "to": "Hidden", "when": [{"param": "show", "is": false}]}
  ]
})";

// Swells the toggle's icon to 1.15 while "on" is set and shrinks it back afterwards. The end keys
// of the two clips meet, so switching after a finished clip doesn't jump.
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

// Top left: the fortress's health; top centre: the waves; top right: coins,
// sound and music (the level's name and the pause button are the top bar's).
void AttachBars(const ui::Parts& p, UI_UI& bars, MenuManager& menu) {
  bars.healthSlider = p.Slider("Menu/UI/HealthBar");
  bars.health = p.Label("Menu/UI/HealthText");
  bars.enemyWavePercentSlider = p.Slider("Menu/UI/WaveBar");
  // The coin counter is also the "more coins" button.
  p.Button("Menu/UI/CoinPill")->onClick.AddListener(OnMenu(&MenuManager::showGetCoins));
  bars.coinTxt = p.Label("Menu/UI/Coins");
  menu.soundImageOn = Art::kIconSoundOn;
  menu.soundImageOff = Art::kIconSoundOff;
  menu.musicImageOn = Art::kIconMusicOn;
  menu.musicImageOff = Art::kIconMusicOff;
  p.Button("Menu/UI/Sound")->onClick.AddListener(OnMenu(&MenuManager::TurnSound));
  p.Button("Menu/UI/Music")->onClick.AddListener(OnMenu(&MenuManager::TurnMusic));
  menu.soundImage = p.Image("Menu/UI/Sound/Icon");
  menu.musicImage = p.Image("Menu/UI/Music/Icon");
}

// Bottom right: the grenade and flame-bottle buttons over the fuel gauge.
void AttachThrows(const ui::Parts& p, BattleSceneIndex& index) {
  auto* fuel = p.Object("Menu/UI/Fuel")->AddComponent<FuelBarController>();
  fuel->fuelBarSlider = p.Slider("Menu/UI/Fuel/Gauge");
  fuel->fuelBarTxt = p.Label("Menu/UI/Fuel/FuelText");
  platform::Button* grenade = p.Button("Menu/UI/Grenade");
  platform::Button* flame = p.Button("Menu/UI/FlameBottle");

  auto* g = grenade->gameObject()->AddComponent<GrenadeBtn>();
  g->grenadeLocator = platform::Templates::Find(Arsenal::kGrenadeLocator);
  g->grenade = platform::Templates::Find(Arsenal::kGrenade);
  g->throwSound = platform::AudioClip::Load(Art::kSoundThrow);
  g->costTxt = p.Label("Menu/UI/Grenade/Cost");
  g->btn = grenade;
  auto* f = flame->gameObject()->AddComponent<FlameBottleBtn>();
  f->locator = platform::Templates::Find(Arsenal::kFlameLocator);
  f->flameBottle = platform::Templates::Find(Arsenal::kFlameBottle);
  f->throwSound = platform::AudioClip::Load(Art::kSoundBottleThrow);
  f->costTxt = p.Label("Menu/UI/FlameBottle/Cost");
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
  fuel->grenadeFillImage = p.Image("Menu/UI/Grenade/Lock");
  fuel->flameBottleBtn = flame;
  fuel->flameBottleFillImage = p.Image("Menu/UI/FlameBottle/Lock");
  index.grenadeButton = grenade;
  index.flameButton = flame;
}

// Bottom left: the boost toggle, and the panel of special arrows it slides out.
// The panel's pivot is its middle, where the slide rests when open: the
// animation moves the slide's local position, from the pivot.
void AttachBoosts(const ui::Parts& p, BattleSceneIndex& index) {
  auto* boost = p.Object("Menu/UI/Boosts")->AddComponent<BoostItemUI>();
  struct Kind {
    const char* path;
    void (BoostItemUI::*use)();
    Handle<platform::Button> BoostItemUI::*button;
    Handle<platform::Text> BoostItemUI::*remain;
    Handle<platform::Button> BattleSceneIndex::*indexed;
  };
  const Kind kinds[] = {
      {"Menu/UI/Boosts/Panel/Slide/Lightning", &BoostItemUI::ActiveLightningArrow, &BoostItemUI::LA_Button,
       &BoostItemUI::LA_remainTxt, &BattleSceneIndex::lightningButton},
      {"Menu/UI/Boosts/Panel/Slide/Poison", &BoostItemUI::ActivePoisonArrow, &BoostItemUI::PA_Button,
       &BoostItemUI::PA_remainTxt, &BattleSceneIndex::poisonButton},
      {"Menu/UI/Boosts/Panel/Slide/Freeze", &BoostItemUI::ActiveFrezzeArrow, &BoostItemUI::FA_Button,
       &BoostItemUI::FA_remainTxt, &BattleSceneIndex::freezeButton},
  };
  Handle<BoostItemUI> h(boost);
  for (const Kind& k : kinds) {
    auto use = k.use;
    platform::Button* b = p.Button(k.path);
    b->onClick.AddListener([h, use] { if (h) (h.get()->*use)(); });
    boost->*k.button = b;
    boost->*k.remain = p.Label(std::string(k.path) + "/Remain");
    index.*k.indexed = b;
  }
  // The animator binds its tracks to the children there are now.
  GameObject* panelGo = p.Object("Menu/UI/Boosts/Panel");
  auto* panelAnim = panelGo->AddComponent<platform::Animator>();
  panelAnim->SetController(Effects::ControllerOr("animators/ui/boost_panel", "boost_panel", kBoostPanelJson));

  platform::Button* toggle = p.Button("Menu/UI/Boosts/BoostToggle");
  toggle->onClick.AddListener([h] { if (h) h->BoostItem(); });
  auto* toggleAnim = toggle->gameObject()->AddComponent<platform::Animator>();
  toggleAnim->SetController(Effects::ControllerOr("animators/ui/boost_toggle", "boost_toggle", kBoostToggleJson));

  boost->activeIcon = p.Image("Menu/UI/Boosts/ActiveBoost/Icon");
  boost->lightningIcon = Art::kIconLightning;
  boost->poisonIcon = Art::kIconPoison;
  boost->freezeIcon = Art::kIconFreeze;
  boost->timeRemainTxt = p.Label("Menu/UI/Boosts/ActiveBoost/Seconds");
  boost->boostItemAnim = panelAnim;
  boost->boostButtonAnim = toggleAnim;
  boost->activeIcons = p.Object("Menu/UI/Boosts/ActiveBoost");
  index.boostToggle = toggle;
  index.boostPanel = panelGo;
}

// The hints: tapping to aim (the first seconds of every battle) and, in the
// first level, what the wall is for and how the throws work. The soldier
// slots' hints stay hidden; they are part of the scene all the same.
void AttachHints(const ui::Parts& p, MenuManager& menu, CrossbowShootPointBtn& point) {
  menu.tapOnScreenTutorial = p.Object("Menu/UI/TapHint");
  // On the HUD, so it goes with it when the battle ends or pauses.
  point.tutorialTxt = p.Object("Menu/UI/AimHint");
  // A first level's hints say their piece and go: the aim line within the
  // first waves, the throw lesson a few seconds after the throws light up.
  point.tutorialSeconds = 14;
  auto* tutorial = p.Object("Menu/UI/ThrowTutorial")->AddComponent<Tutorial>();
  Handle<Tutorial> th(tutorial);
  platform::Button* close = p.Button("Menu/UI/ThrowTutorial/Close");
  close->onClick.AddListener([th] { if (th) th->Close(); });
  GameObject* box = p.Object("Menu/UI/ThrowTutorial/Container");
  tutorial->tutContainer = box;
  tutorial->closeAfterReady = 8;
  tutorial->closeBtn = close->gameObject();
  // Only the first level teaches the throws.
  if (GlobalValue::levelPlaying != 1) {
    box->SetActive(false);
    close->gameObject()->SetActive(false);
  }
  menu.hireMeTutorial = p.Object("Menu/HireHint");
  menu.upgradeMeTutorial = p.Object("Menu/UpgradeHint");
}

// Home buttons are laid out only if the menu scene is registered, so none is offered without a
// scene to load.
bool HasHome() { return platform::SceneManager::IsRegistered(Scenes::Menu); }

// A part a build without a home has no use for goes, and its row closes up.
void Drop(GameObject* go) {
  go->SetActive(false);
  platform::Destroy(go);
  if (auto* row = go->transform()->parent()->gameObject()->GetComponent<platform::LayoutGroup>()) row->Arrange();
}

void AttachVictory(const ui::Parts& p, GameObject& screens, MenuManager& menu, BattleSceneIndex& index) {
  GameObject* screen = p.Object("Victory");
  auto* v = screen->AddComponent<Menu_Victory>();
  p.Label("Victory/Window/Level")->text = Texts::Get("battle.level_prefix") + std::to_string(GlobalValue::levelPlaying);
  // The coins picked up in this battle, and what the player holds now.
  auto* tally = screens.AddComponent<CoinTally>();
  tally->label = p.Label("Victory/Window/Earned/Amount");
  tally->total = p.Label("Victory/Window/Held/Amount");

  // After the stars: the menu group (replay, and home once there is a home
  // screen), and the next level when there is one.
  platform::Button* replay = p.Button("Victory/Window/Menu/Replay");
  replay->onClick.AddListener(OnMenu(&MenuManager::RestarLevel));
  platform::Button* home = p.Button("Victory/Window/Menu/Home");
  if (HasHome()) {
    home->onClick.AddListener(OnMenu(&MenuManager::LoadHomeMenuScene));
  } else {
    Drop(home->gameObject());
  }
  p.Button("Victory/Window/Restart/Restart")->onClick.AddListener(OnMenu(&MenuManager::RestarLevel));
  platform::Button* next = p.Button("Victory/Window/Next/Next");
  next->onClick.AddListener(OnMenu(&MenuManager::LoadNextLevel));
  v->Menu = p.Object("Victory/Window/Menu");
  v->Restart = p.Object("Victory/Window/Restart");
  v->Next = p.Object("Victory/Window/Next");
  v->Star1 = p.Object("Victory/Window/Star1");
  v->Star2 = p.Object("Victory/Window/Star2");
  v->Star3 = p.Object("Victory/Window/Star3");
  menu.VictotyUI = screen;
  index.nextButton = next;
  index.restartButton = replay;
}

void AttachFailure(const ui::Parts& p, MenuManager& menu, BattleSceneIndex& index) {
  platform::Button* restart = p.Button("Failure/Window/Buttons/Retry");
  restart->onClick.AddListener(OnMenu(&MenuManager::RestarLevel));
  platform::Button* home = p.Button("Failure/Window/Buttons/Home");
  if (HasHome()) {
    home->onClick.AddListener(OnMenu(&MenuManager::LoadHomeMenuScene));
  } else {
    Drop(home->gameObject());
  }
  menu.FailUI = p.Object("Failure");
  index.failRestartButton = restart;
}

void AttachLoading(const ui::Parts& p, MenuManager& menu) {
  menu.slider = p.Slider("Loading/Progress");
  menu.progressText = p.Label("Loading/Percent");
  menu.LoadingUI = p.Object("Loading");
}

// Under the coin counter: a note that lets every touch through, goes by itself
// and goes with the HUD when the battle ends or pauses, since the fight runs
// on while it shows.
void AttachNotEnoughCoins(const ui::Parts& p) {
  auto* popup = p.Object("Menu/UI/NoCoins")->AddComponent<NotEnoughCoins>();
  popup->Panel = p.Object("Menu/UI/NoCoins/Panel");
  popup->closeAfter = 2.5f;
}

}  // namespace

bool BattleHud::Register(std::string& error) {
  using ui::Kind;
  return ui::Layout::Register(kHudLayout,
                              {{"TouchArea", Kind::Element},
                               {"Crosshair", Kind::Image},
                               {"Menu", Kind::Element},
                               {"Menu/FieldTexts", Kind::Element},
                               {"Menu/UI", Kind::Element},
                               {"Menu/UI/HealthBar", Kind::Slider},
                               {"Menu/UI/HealthText", Kind::Label},
                               {"Menu/UI/WaveBar", Kind::Slider},
                               {"Menu/UI/CoinPill", Kind::Button},
                               {"Menu/UI/Coins", Kind::Label},
                               {"Menu/UI/Sound", Kind::Button},
                               {"Menu/UI/Sound/Icon", Kind::Image},
                               {"Menu/UI/Music", Kind::Button},
                               {"Menu/UI/Music/Icon", Kind::Image},
                               {"Menu/UI/Fuel", Kind::Element},
                               {"Menu/UI/Fuel/Gauge", Kind::Slider},
                               {"Menu/UI/Fuel/FuelText", Kind::Label},
                               {"Menu/UI/Grenade", Kind::Button},
                               {"Menu/UI/Grenade/Lock", Kind::Image},
                               {"Menu/UI/Grenade/Cost", Kind::Label},
                               {"Menu/UI/FlameBottle", Kind::Button},
                               {"Menu/UI/FlameBottle/Lock", Kind::Image},
                               {"Menu/UI/FlameBottle/Cost", Kind::Label},
                               {"Menu/UI/Boosts", Kind::Element},
                               {"Menu/UI/Boosts/Panel", Kind::Element},
                               {"Menu/UI/Boosts/Panel/Slide/Lightning", Kind::Button},
                               {"Menu/UI/Boosts/Panel/Slide/Lightning/Remain", Kind::Label},
                               {"Menu/UI/Boosts/Panel/Slide/Poison", Kind::Button},
                               {"Menu/UI/Boosts/Panel/Slide/Poison/Remain", Kind::Label},
                               {"Menu/UI/Boosts/Panel/Slide/Freeze", Kind::Button},
                               {"Menu/UI/Boosts/Panel/Slide/Freeze/Remain", Kind::Label},
                               {"Menu/UI/Boosts/BoostToggle", Kind::Button},
                               {"Menu/UI/Boosts/ActiveBoost", Kind::Image},
                               {"Menu/UI/Boosts/ActiveBoost/Icon", Kind::Image},
                               {"Menu/UI/Boosts/ActiveBoost/Seconds", Kind::Label},
                               {"Menu/UI/AutoAim", Kind::Button},
                               {"Menu/UI/AutoAim/Time", Kind::Image},
                               {"Menu/UI/AimHint", Kind::Element},
                               {"Menu/UI/NoCoins", Kind::Element},
                               {"Menu/UI/NoCoins/Panel", Kind::Image},
                               {"Menu/UI/ThrowTutorial", Kind::Element},
                               {"Menu/UI/ThrowTutorial/Container", Kind::Image},
                               {"Menu/UI/ThrowTutorial/Close", Kind::Button},
                               {"Menu/UI/TapHint", Kind::Element},
                               {"Menu/HireHint", Kind::Element},
                               {"Menu/UpgradeHint", Kind::Element}},
                              error) &&
         ui::Layout::Register(kScreensLayout,
                              {{"Victory", Kind::Element},
                               {"Victory/Window/Level", Kind::Label},
                               {"Victory/Window/Earned/Amount", Kind::Label},
                               {"Victory/Window/Held/Amount", Kind::Label},
                               {"Victory/Window/Star1", Kind::Image},
                               {"Victory/Window/Star2", Kind::Image},
                               {"Victory/Window/Star3", Kind::Image},
                               {"Victory/Window/Menu", Kind::Row},
                               {"Victory/Window/Menu/Replay", Kind::Button},
                               {"Victory/Window/Menu/Home", Kind::Button},
                               {"Victory/Window/Restart", Kind::Element},
                               {"Victory/Window/Restart/Restart", Kind::Button},
                               {"Victory/Window/Next", Kind::Element},
                               {"Victory/Window/Next/Next", Kind::Button},
                               {"Failure", Kind::Element},
                               {"Failure/Window/Buttons/Retry", Kind::Button},
                               {"Failure/Window/Buttons/Home", Kind::Button},
                               {"Loading", Kind::Element},
                               {"Loading/Progress", Kind::Slider},
                               {"Loading/Percent", Kind::Label}},
                              error);
}

void BattleHud::Build(BattleSceneIndex& index) {
  const ui::Parts hud = ui::Layout::Create(kHudLayout, "Canvas");

  // The battlefield above the wall (the lower 31% of the screen) aims the
  // crossbow; it lies under everything else.
  GameObject* touch = hud.Object("TouchArea");
  auto* point = touch->AddComponent<CrossbowShootPointBtn>();
  Handle<CrossbowShootPointBtn> ph(point);
  touch->AddComponent<platform::PressRelay>()->onPointerDown.AddListener([ph] { if (ph) ph->SetPoint(); });
  index.touchArea = platform::RectTransform::Of(touch);
  point->crosshairObj = hud.Object("Crosshair");

  auto* menu = hud.Object("Menu")->AddComponent<MenuManager>();
  // The labels floating over the field are drawn before the HUD, so its bars and
  // buttons stay on top of them.
  if (FloatingTextManager* labels = index.floatingTexts.get()) labels->hudRoot = hud.Transform("Menu/FieldTexts");
  GameObject* ui = hud.Object("Menu/UI");
  auto* bars = ui->AddComponent<UI_UI>();
  menu->UI = ui;
  AttachBars(hud, *bars, *menu);
  AttachThrows(hud, index);
  AttachBoosts(hud, index);
  platform::Button* autoAim = hud.Button("Menu/UI/AutoAim");
  autoAim->onClick.AddListener(OnMenu(&MenuManager::SetAutoShooting));
  point->percentImg = hud.Image("Menu/UI/AutoAim/Time");
  point->autoShootingBtn = autoAim->gameObject();
  index.autoAimButton = autoAim;
  AttachHints(hud, *menu, *point);

  // The HUD waits out the battle's first second hidden (the menu shows it with
  // the start). It is built switched on so that its parts wake with the scene,
  // and switched off once they have, before its first frame is drawn.
  hud.Root()->AddComponent<HiddenOnWake>()->target = ui;

  // Screens sit on a canvas of their own, above the labels floating over the field.
  const ui::Parts screens = ui::Layout::Create(kScreensLayout, "ScreensCanvas");
  AttachVictory(screens, *screens.Root(), *menu, index);
  AttachFailure(screens, *menu, index);
  AttachLoading(screens, *menu);
  AttachNotEnoughCoins(hud);
}

}  // namespace game
