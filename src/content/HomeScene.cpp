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
#include "home/MainPanel.h"
#include "home/MapControllerUI.h"
#include "home/MapPanel.h"
#include "home/MenuScene.h"
#include "home/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::GameObject;

namespace {

int gLevels = 0;

constexpr std::string_view kMainLayout = "ui/MainPanel.json";
constexpr std::string_view kGetCoinsLayout = "ui/GetCoinsPanel.json";
constexpr std::string_view kBrawnLayout = "ui/BrawnPanel.json";
constexpr std::string_view kMapLayout = "ui/MapPanel.json";

// ---- home page ------------------------------------------------------------------

void BuildMain(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kMainLayout, go);
  auto* main = go.AddComponent<MainPanel>();
  main->coins = parts.Label("Content/Coins/Count");
  main->brawns = parts.Label("Content/Brawns/Count");
  main->brawnsTime = parts.Label("Content/Brawns/Clock");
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
  SkinScenes::DressHome(parts.Transform("Content"));
}

const ui::Part kMainParts[] = {
    {"Content", ui::Kind::Element},          {"Content/Coins", ui::Kind::Button},
    {"Content/Coins/Count", ui::Kind::Label}, {"Content/Brawns", ui::Kind::Button},
    {"Content/Brawns/Count", ui::Kind::Label}, {"Content/Brawns/Clock", ui::Kind::Label},
    {"Content/Settings", ui::Kind::Button},   {"Content/Exit", ui::Kind::Button},
    {"Content/Privacy", ui::Kind::Button},    {"Content/More", ui::Kind::Button},
    {"Content/Logout", ui::Kind::Button},     {"Content/Sign", ui::Kind::Button},
    {"Content/Wheel", ui::Kind::Button},      {"Content/Grid", ui::Kind::Button},
    {"Content/Shop", ui::Kind::Button},       {"Content/Boosters", ui::Kind::Button},
    {"Content/Form/Play", ui::Kind::Button},
};

// ---- gift dialogs ---------------------------------------------------------------

// The dialog both gifts share: a title, the prize over its rays, the amount,
// and the two buttons under the frame; each has its own document.
template <class P>
void BuildGift(GameObject& go, std::string_view file) {
  const ui::Parts parts = ui::Layout::Build(file, go);
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = parts.Transform("Content/Form");
  parts.Button("Content/Form/Close")->onClick.AddListener([] { UIManager::Instance().HidePanel<P>(); });
  platform::Button* no = parts.Button("Content/Form/No");
  platform::Button* free = parts.Button("Content/Form/Free");
  panel->noBtn = no;
  panel->freeBtn = free;
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  panel->buttons = {no->gameObject(), free->gameObject()};
}

const ui::Part kGiftParts[] = {{"Content/Form", ui::Kind::Element},
                                   {"Content/Form/No", ui::Kind::Button},
                                   {"Content/Form/Free", ui::Kind::Button},
                                   {"Content/Form/Close", ui::Kind::Button}};

void BuildGetCoins(GameObject& go) { BuildGift<GetCoinsPanel>(go, kGetCoinsLayout); }
void BuildBrawn(GameObject& go) { BuildGift<BrawnPanel>(go, kBrawnLayout); }

// ---- level map ------------------------------------------------------------------

// The map's pages side by side on one strip, and every level's button on it
// (the document places each stop); page n shows levels 10n+1 to 10n+10.
constexpr int kPages = 3;
constexpr int kPerPage = 10;

// The parts of one level button, below "Content/Pages/Level<n>".
constexpr std::string_view kLevelParts[] = {"",      "/Locked",      "/Open",        "/Passed",     "/Number",
                                            "/Stars", "/Stars/Star1", "/Stars/Star2", "/Stars/Star3"};

std::string LevelPath(int number, std::string_view part) {
  return "Content/Pages/Level" + std::to_string(number) + std::string(part);
}

void BuildLevelButton(const ui::Parts& parts, MapControllerUI* map, int page, int number) {
  auto path = [number](std::string_view part) { return LevelPath(number, part); };
  auto* level = parts.Object(path(""))->AddComponent<Level>();
  level->world = page + 1;
  level->level = number;
  level->totalLevels = gLevels;
  level->map = map;
  level->imgLock = parts.Object(path("/Locked"));
  level->imgOpen = parts.Object(path("/Open"));
  level->imgPass = parts.Object(path("/Passed"));
  level->numberTxt = parts.Label(path("/Number"));
  level->starGroup = parts.Object(path("/Stars"));
  level->star1 = parts.Object(path("/Stars/Star1"));
  level->star2 = parts.Object(path("/Stars/Star2"));
  level->star3 = parts.Object(path("/Stars/Star3"));
}

void BuildMap(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kMapLayout, go);
  auto* panel = go.AddComponent<MapPanel>();
  auto* map = go.AddComponent<MapControllerUI>();
  // The strip moves by a page's width so the page shown is in the middle.
  platform::RectTransform* strip = platform::RectTransform::Of(parts.Object("Content/Pages"));
  map->BlockLevel = strip;
  map->howManyBlocks = kPages;
  map->step = strip->sizeDelta().x;
  for (int page = 0; page < kPages; ++page)
    for (int stop = 0; stop < kPerPage; ++stop) BuildLevelButton(parts, map, page, page * kPerPage + stop + 1);

  platform::Handle<MapControllerUI> m(map);
  parts.Button("Content/Pre")->onClick.AddListener([m] {
    if (m) m->Pre();
  });
  parts.Button("Content/Next")->onClick.AddListener([m] {
    if (m) m->Next();
  });
  map->worldTxt = parts.Label("Content/World/Text");
  platform::Handle<MapPanel> p(panel);
  parts.Button("Content/Back")->onClick.AddListener([p] {
    if (p) p->Back();
  });
  map->SetCurrentWorld(1);
}

// The map's part list: its own parts and every level button's.
std::span<const ui::Part> MapParts() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (int number = 1; number <= kPages * kPerPage; ++number)
      for (std::string_view part : kLevelParts) out.push_back(LevelPath(number, part));
    return out;
  }();
  static const std::vector<ui::Part> parts = [] {
    std::vector<ui::Part> out = {{"Content/Pages", ui::Kind::Element},
                                 {"Content/Pre", ui::Kind::Button},
                                 {"Content/Next", ui::Kind::Button},
                                 {"Content/World/Text", ui::Kind::Label},
                                 {"Content/Back", ui::Kind::Button}};
    for (size_t k = 0; k < paths.size(); ++k) {
      const std::string_view part = kLevelParts[k % std::size(kLevelParts)];
      const ui::Kind kind = part.empty()         ? ui::Kind::Button
                            : part == "/Number" ? ui::Kind::Label
                                                 : ui::Kind::Image;
      out.push_back({paths[k], kind});
    }
    return out;
  }();
  return parts;
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

void BuildMenuScene(platform::Scene&) {
  GameObject::Create("MenuScene")->AddComponent<MenuScene>();
  DailyPanels::AddOperations();
  BuildNativeAdCanvases();
  ShopScene::BuildCoinsPopup();
}

}  // namespace

bool RegisterHomeLayouts(std::string& error) {
  return ui::Layout::Register(kMainLayout, kMainParts, error) &&
         ui::Layout::Register(kGetCoinsLayout, kGiftParts, error) &&
         ui::Layout::Register(kBrawnLayout, kGiftParts, error) && ui::Layout::Register(kMapLayout, MapParts(), error);
}

void RegisterHomeScene(int levels) {
  gLevels = levels;
  RegisterPanel<MainPanel>(BuildMain);
  RegisterPanel<GetCoinsPanel>(BuildGetCoins);
  RegisterPanel<BrawnPanel>(BuildBrawn);
  RegisterPanel<MapPanel>(BuildMap);
  DrawPanels::Register();  // the prize wheel and the nine-grid
  DailyPanels::Register();
  ShopScene::Register();
  SkinScenes::Register();
  platform::SceneManager::Register(std::string(Scenes::Menu), kMenuBuildIndex, BuildMenuScene);
  platform::SceneManager::Register(std::string(Scenes::MainScene), kMainSceneBuildIndex, BuildMenuScene);
}

}  // namespace game
