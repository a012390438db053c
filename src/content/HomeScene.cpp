/*
 * Builds the home page, the two gift dialogs, the level map and the locked level's question from
 * layout documents, and registers them as panel templates along with the two scenes that show
 * them. RegisterHomeLayouts must have accepted the documents before a template is built, because
 * the builders look parts up by path. RegisterHomeScene stores the level count, which the map's
 * buttons read when the map is built, and also has the draw, daily, shop and skin modules register
 * theirs.
 */
#include "content/HomeScene.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/SceneNames.h"
#include "content/DrawPanels.h"
#include "content/DailyPanels.h"
#include "content/Layout.h"
#include "content/NativeAdCanvases.h"
#include "content/ShopScene.h"
#include "content/SkinScenes.h"
#include "home/GiftPanels.h"
#include "home/Level.h"
#include "home/LevelUnlockPanel.h"
#include "home/MainPanel.h"
#include "home/MapControllerUI.h"
#include "home/MapPanel.h"
#include "home/MenuScene.h"
#include "panels/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::GameObject;

namespace {

// A template builder receives nothing but its object, so the level count reaches BuildLevelButton
// through this variable. It is 0 until RegisterHomeScene sets it, and a later change affects only
// maps built afterwards.
int gLevels = 0;

constexpr std::string_view kMainLayout = "ui/MainPanel.json";
constexpr std::string_view kGetCoinsLayout = "ui/GetCoinsPanel.json";
constexpr std::string_view kBrawnLayout = "ui/BrawnPanel.json";
constexpr std::string_view kMapLayout = "ui/MapPanel.json";
constexpr std::string_view kLevelLayout = "ui/LevelButton.json";
constexpr std::string_view kLevelUnlockLayout = "ui/LevelUnlockPanel.json";

// ---- home page ------------------------------------------------------------------

void BuildMain(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kMainLayout, go);
  auto* main = go.AddComponent<MainPanel>();
  main->coins = parts.Label("Content/Coins/Count");
  main->brawns = parts.Label("Content/Brawns/Count");
  main->brawnsTime = parts.Label("Content/Brawns/Timer/Clock");
  // The plate is taken as an object because the clock lies beneath it: switching the plate off
  // hides both.
  main->brawnsTimePlate = parts.Object("Content/Brawns/Timer");
  main->coinsBtn = parts.Button("Content/Coins");
  main->brawnBtn = parts.Button("Content/Brawns");
  // The round buttons, top right: settings and exit, then what the channel allows.
  main->settingBtn = parts.Button("Content/Settings");
  main->exitBtn = parts.Button("Content/Exit");
  main->privacyBtn = parts.Button("Content/Privacy");
  main->moveBtn = parts.Button("Content/More");
  main->logoutBtn = parts.Button("Content/Logout");
  // The gift and shop columns at the sides (over the woods).
  main->signBtn = parts.Button("Content/Sign");
  main->turnBtn = parts.Button("Content/Wheel");
  main->girdBtn = parts.Button("Content/Grid");
  main->shopBtn = parts.Button("Content/Shop");
  main->boosterBtn = parts.Button("Content/Boosters");
  main->playBtn = parts.Button("Content/Form/Play");
  // Dressing comes last, once the fields point at their parts, and works on the content part, not
  // on the root.
  SkinScenes::DressHome(parts.Transform("Content"));
}

// The paths BuildMain looks up, with the kind each must have. A part used there but left out here
// would not be checked at start-up.
const ui::Part kMainParts[] = {
    {"Content", ui::Kind::Element},          {"Content/Coins", ui::Kind::Button},
    {"Content/Coins/Count", ui::Kind::Label}, {"Content/Brawns", ui::Kind::Button},
    {"Content/Brawns/Count", ui::Kind::Label}, {"Content/Brawns/Timer/Clock", ui::Kind::Label},
    {"Content/Brawns/Timer", ui::Kind::Image},
    {"Content/Settings", ui::Kind::Button},   {"Content/Exit", ui::Kind::Button},
    {"Content/Privacy", ui::Kind::Button},    {"Content/More", ui::Kind::Button},
    {"Content/Logout", ui::Kind::Button},     {"Content/Sign", ui::Kind::Button},
    {"Content/Wheel", ui::Kind::Button},      {"Content/Grid", ui::Kind::Button},
    {"Content/Shop", ui::Kind::Button},       {"Content/Boosters", ui::Kind::Button},
    {"Content/Form/Play", ui::Kind::Button},
};

// ---- gift dialogs ---------------------------------------------------------------

// The dialog both gifts share: a title, the prize over its rays, the amount,
// what the video is for, and the two buttons inside the frame; each has its
// own document.
template <class P>
void BuildGift(GameObject& go, std::string_view file) {
  const ui::Parts parts = ui::Layout::Build(file, go);
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = parts.Transform("Content/Form");
  // The listener captures nothing and asks the manager to hide the panel by type, so it needs no
  // handle to the panel.
  parts.Button("Content/Form/Close")->onClick.AddListener([] { UIManager::Instance().HidePanel<P>(); });
  platform::Button* no = parts.Button("Content/Form/No");
  platform::Button* free = parts.Button("Content/Form/Free");
  panel->noBtn = no;
  panel->freeBtn = free;
  // Decided at compile time: a panel type without a title member skips the assignment, and its
  // document's title stays as written. The title part itself is still required of both documents
  // by the shared list below.
  if constexpr (requires { panel->title; }) panel->title = parts.Label("Content/Form/Title");
  // The amount is the panel's own: what a watched video grants.
  parts.Label("Content/Form/Amount")->text = '+' + std::to_string(P::Reward());
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  // Only the two answers are listed; the close button is not among them.
  panel->buttons = {no->gameObject(), free->gameObject()};
}

// One list checks both gift documents, so a part added for one dialog must exist in the other too.
const ui::Part kGiftParts[] = {{"Content/Form", ui::Kind::Element},
                               {"Content/Form/Title", ui::Kind::Label},
                               {"Content/Form/Amount", ui::Kind::Label},
                               {"Content/Form/No", ui::Kind::Button},
                               {"Content/Form/Free", ui::Kind::Button},
                               {"Content/Form/Close", ui::Kind::Button}};

// A template's builder takes only the object, so these two wrappers fix the panel type and the
// document.
void BuildGetCoins(GameObject& go) { BuildGift<GetCoinsPanel>(go, kGetCoinsLayout); }
void BuildBrawn(GameObject& go) { BuildGift<BrawnPanel>(go, kBrawnLayout); }

// ---- level map ------------------------------------------------------------------

// The map's pages side by side on one strip, and a place on it for every
// level's button (the map's document places each stop; the button is a
// document of its own). Page n shows levels 10n+1 to 10n+10, the last of them
// its boss.
constexpr int kPages = 3;
// Three pages of ten give 30 buttons, whatever the number of levels in the game. Raising either
// constant requires the map's document to have a place for each added number, since MapParts asks
// for them all.
constexpr int kPerPage = 10;

// The parts of a single button. The document is registered once and laid out again at each stop of
// the map.
const ui::Part kLevelParts[] = {{"Locked", ui::Kind::Image}, {"Open", ui::Kind::Image},
                                {"Passed", ui::Kind::Image}, {"Number", ui::Kind::Label},
                                {"Boss", ui::Kind::Image},   {"Stars", ui::Kind::Image},
                                {"Stars/Star1", ui::Kind::Image}, {"Stars/Star2", ui::Kind::Image},
                                {"Stars/Star3", ui::Kind::Image}};

// Numbers start at 1 and run on across the pages: the fourth stop of the second page is
// "Content/Pages/Level14". MapParts and BuildMap both go through here, so the checked paths and
// the used ones cannot drift apart.
std::string LevelPath(int number) { return "Content/Pages/Level" + std::to_string(number); }

// The button's document is laid out straight onto the place that the map's document provides. Page
// and stop count from 0.
void BuildLevelButton(GameObject& place, MapControllerUI* map, int page, int stop) {
  const ui::Parts parts = ui::Layout::Build(kLevelLayout, place);
  auto* level = place.AddComponent<Level>();
  // World and level count from 1: page 1 and stop 3 give world 2 and level 1 * 10 + 3 + 1 = 14.
  level->world = page + 1;
  level->level = page * kPerPage + stop + 1;
  level->totalLevels = gLevels;
  level->map = map;
  level->imgLock = parts.Object("Locked");
  level->imgOpen = parts.Object("Open");
  level->imgPass = parts.Object("Passed");
  level->numberTxt = parts.Label("Number");
  level->numberTxt->text = std::to_string(level->level);
  // True for stop 9 alone, which means levels 10, 20 and 30. On other stops the boss picture stays
  // as the document leaves it.
  if (stop == kPerPage - 1) parts.Object("Boss")->SetActive(true);
  level->starGroup = parts.Object("Stars");
  level->star1 = parts.Object("Stars/Star1");
  level->star2 = parts.Object("Stars/Star2");
  level->star3 = parts.Object("Stars/Star3");
}

void BuildMap(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kMapLayout, go);
  auto* panel = go.AddComponent<MapPanel>();
  auto* map = go.AddComponent<MapControllerUI>();
  // The strip moves by a page's width so the page shown is in the middle.
  platform::RectTransform* strip = platform::RectTransform::Of(parts.Object("Content/Pages"));
  map->BlockLevel = strip;
  map->howManyBlocks = kPages;
  // The distance of one step is the strip's sizeDelta, so the strip in the document has to be one
  // page wide, not three, with the pages laid out beyond it.
  map->step = strip->sizeDelta().x;
  // The numbers run from 1 to 30, the last from 2 * 10 + 9 + 1. Each place is dereferenced without
  // a test, which relies on MapParts having required all of them when the document was registered.
  for (int page = 0; page < kPages; ++page)
    for (int stop = 0; stop < kPerPage; ++stop)
      BuildLevelButton(*parts.Object(LevelPath(page * kPerPage + stop + 1)), map, page, stop);

  // The arrows' listeners keep a handle and test it, so a click after the map is gone does
  // nothing; the back button below does the same with the panel.
  platform::Handle<MapControllerUI> m(map);
  parts.Button("Content/Pre")->onClick.AddListener([m] {
    if (m) m->Pre();
  });
  parts.Button("Content/Next")->onClick.AddListener([m] {
    if (m) m->Next();
  });
  map->worldTxt = parts.Label("Content/World/Text");
  map->preButton = parts.Object("Content/Pre");
  map->nextButton = parts.Object("Content/Next");
  platform::Handle<MapPanel> p(panel);
  parts.Button("Content/Back")->onClick.AddListener([p] {
    if (p) p->Back();
  });
  // Comes last, when the strip, the step, the page label and both arrows are set, so the first
  // page is shown with all its fields in place.
  map->SetCurrentWorld(1);
}

// The map's part list: its own parts and every level button's place.
std::span<const ui::Part> MapParts() {
  // Both vectors are static so that the returned span stays valid after the call. The path strings
  // are all in place before the part list is made from them and do not move afterwards, so an
  // entry may safely refer to its string.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (int number = 1; number <= kPages * kPerPage; ++number) out.push_back(LevelPath(number));
    return out;
  }();
  // Five fixed parts and 30 places make 35 entries, built once on the first call.
  static const std::vector<ui::Part> parts = [] {
    std::vector<ui::Part> out = {{"Content/Pages", ui::Kind::Element},
                                 {"Content/Pre", ui::Kind::Button},
                                 {"Content/Next", ui::Kind::Button},
                                 {"Content/World/Text", ui::Kind::Label},
                                 {"Content/Back", ui::Kind::Button}};
    for (const std::string& path : paths) out.push_back({path, ui::Kind::Element});
    return out;
  }();
  return parts;
}

// A locked level's question, over the map.
void BuildLevelUnlock(GameObject& go) {
  // No click listener is attached here: the four buttons are handed to the panel as fields, unlike
  // the gift dialogs, whose close button is wired by their builder.
  const ui::Parts parts = ui::Layout::Build(kLevelUnlockLayout, go);
  auto* panel = go.AddComponent<LevelUnlockPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  panel->title = parts.Label("Content/Form/Title");
  panel->question = parts.Label("Content/Form/Question");
  panel->watchBtn = parts.Button("Content/Form/Watch");
  panel->noBtn = parts.Button("Content/Form/No");
  panel->okBtn = parts.Button("Content/Form/Ok");
  panel->closeBtn = parts.Button("Content/Form/Close");
}

const ui::Part kLevelUnlockParts[] = {{"Content/Form", ui::Kind::Element},
                                      {"Content/Form/Title", ui::Kind::Label},
                                      {"Content/Form/Question", ui::Kind::Label},
                                      {"Content/Form/Watch", ui::Kind::Button},
                                      {"Content/Form/No", ui::Kind::Button},
                                      {"Content/Form/Ok", ui::Kind::Button},
                                      {"Content/Form/Close", ui::Kind::Button}};

// Registers under the manager's prefix plus the panel's name. The parameter is a plain function
// pointer, so a builder cannot carry data of its own and reads what it needs from file-level
// variables.
template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

// Sets up what the scene has outside the panel templates: the object running MenuScene, the daily
// operations, the native ad canvases and the coins popup. The scene argument is not needed.
void BuildMenuScene(platform::Scene&) {
  GameObject::Create("MenuScene")->AddComponent<MenuScene>();
  DailyPanels::AddOperations();
  BuildNativeAdCanvases();
  ShopScene::BuildCoinsPopup();
}

}  // namespace

bool RegisterHomeLayouts(std::string& error) {
  // Stops at the first document that fails, leaving its message in the error. The coins and brawn
  // dialogs are checked against the same part list.
  return ui::Layout::Register(kMainLayout, kMainParts, error) &&
         ui::Layout::Register(kGetCoinsLayout, kGiftParts, error) &&
         ui::Layout::Register(kBrawnLayout, kGiftParts, error) && ui::Layout::Register(kMapLayout, MapParts(), error) &&
         ui::Layout::Register(kLevelLayout, kLevelParts, error) &&
         ui::Layout::Register(kLevelUnlockLayout, kLevelUnlockParts, error);
}

void RegisterHomeScene(int levels) {
  // Stored ahead of the registrations, so the count is in place whenever a map is built from its
  // template.
  gLevels = levels;
  RegisterPanel<MainPanel>(BuildMain);
  RegisterPanel<GetCoinsPanel>(BuildGetCoins);
  RegisterPanel<BrawnPanel>(BuildBrawn);
  RegisterPanel<MapPanel>(BuildMap);
  RegisterPanel<LevelUnlockPanel>(BuildLevelUnlock);
  DrawPanels::Register();  // the prize wheel and the nine-grid
  DailyPanels::Register();
  ShopScene::Register();
  SkinScenes::Register();
  // Both scene names, each with its own build index, share one builder, so loading either gives
  // the same home scene.
  platform::SceneManager::Register(std::string(Scenes::Menu), kMenuBuildIndex, BuildMenuScene);
  platform::SceneManager::Register(std::string(Scenes::MainScene), kMainSceneBuildIndex, BuildMenuScene);
}

}  // namespace game
