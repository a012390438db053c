#include "content/HomeScene.h"

#include <functional>
#include <string>
#include <string_view>

#include "common/SceneNames.h"
#include "content/DrawPanels.h"
#include "content/DailyPanels.h"
#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/LabelOutline.h"
#include "content/NativeAdCanvases.h"
#include "content/ShopScene.h"
#include "content/SkinScenes.h"
#include "content/UiBuilder.h"
#include "home/GiftPanels.h"
#include "home/Level.h"
#include "home/MainPanel.h"
#include "home/MapControllerUI.h"
#include "home/MapPanel.h"
#include "home/MenuScene.h"
#include "panels/UIManager.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using ui::Place;

namespace {

using ui::Outlined;

using ui::kGold;
using ui::kInk;

int gLevels = 0;

using ui::Mid;

// A picture button (plate and icon in one picture) with its caption under it.
platform::Button* IconButton(const char* name, Transform* parent, const Place& place, const char* sprite,
                             std::string_view caption) {
  platform::Button* b = ui::ButtonBox(name, parent, place, sprite, nullptr);
  if (!caption.empty())
    Outlined("Caption", b->transform(), Mid(0, -place.size.y / 2 - 6, place.size.x + 40, 30), caption, 24);
  return b;
}

// ---- home page ------------------------------------------------------------------

void BuildMain(GameObject& go) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0, {960, 720}, nullptr);
  auto* main = go.AddComponent<MainPanel>();
  Transform* content = f.content->transform();
  GameObject* backdrop = ui::ImageBox("Backdrop", content, Mid(0, 0, 1440, 720), HomeArt::kHomeBackdrop);
  backdrop->transform()->SetAsFirstSibling();
  Transform* form = f.form->transform();

  GameObject* logo = ui::ImageBox("Logo", form, Mid(0, 182, 570, 195), HomeArt::kLogo);
  Outlined("Title", logo->transform(), Mid(0, -21, 440, 72), Tr("要塞保卫战", "Fortress Defence"), 54);

  // The counters, top left.
  platform::Button* coinsBtn = ui::ButtonBox("Coins", content, ui::At(0, 1, {131, -44}, {222, 64}), HomeArt::kPillCoin,
                                             nullptr);
  main->coins = Outlined("Count", coinsBtn->transform(), Mid(10, 2, 106, 40), "0", 30, kGold);
  platform::Button* brawnBtn = ui::ButtonBox("Brawns", content, ui::At(0, 1, {373, -44}, {222, 64}),
                                             HomeArt::kPillBrawn, nullptr);
  main->brawns = Outlined("Count", brawnBtn->transform(), Mid(10, 2, 106, 40), "0/10", 30);
  main->brawnsTime = Outlined("Clock", brawnBtn->transform(), Mid(10, -48, 120, 30), "0:0", 24);
  main->coinsBtn = coinsBtn;
  main->brawnBtn = brawnBtn;

  // The round buttons, top right: settings and exit, then what the channel allows.
  main->settingBtn = IconButton("Settings", content, ui::At(1, 1, {-66, -62}, {96, 96}), HomeArt::kBtnSettings, "");
  main->exitBtn = IconButton("Exit", content, ui::At(1, 1, {-172, -62}, {96, 96}), HomeArt::kBtnExit, "");
  main->privacyBtn = IconButton("Privacy", content, ui::At(1, 1, {-66, -172}, {96, 96}), HomeArt::kBtnPrivacy, "");
  main->moveBtn = IconButton("More", content, ui::At(1, 1, {-66, -282}, {96, 96}), HomeArt::kBtnMore, "");
  main->logoutBtn = IconButton("Logout", content, ui::At(1, 1, {-278, -62}, {96, 96}), HomeArt::kBtnLogout, "");

  // The gift and shop columns at the sides (over the woods).
  main->signBtn = IconButton("Sign", content, ui::At(0, 0.5f, {80, 60}, {118, 118}), HomeArt::kBtnSign,
                             Tr("签到", "Sign in"));
  main->turnBtn = IconButton("Wheel", content, ui::At(0, 0.5f, {80, -110}, {118, 118}), HomeArt::kBtnWheel,
                             Tr("转盘", "Wheel"));
  main->girdBtn = IconButton("Grid", content, ui::At(0, 0.5f, {80, -268}, {118, 118}), HomeArt::kBtnGrid,
                             Tr("九宫格", "Lucky grid"));
  main->shopBtn = IconButton("Shop", content, ui::At(1, 0.5f, {-80, -110}, {118, 118}), HomeArt::kBtnShop,
                             Tr("升级", "Upgrades"));
  main->boosterBtn = IconButton("Boosters", content, ui::At(1, 0.5f, {-80, -268}, {118, 118}),
                                HomeArt::kBtnBoosters, Tr("道具", "Boosters"));

  // Play, on the road below the gate.
  platform::Button* play = ui::ButtonBox("Play", form, Mid(0, -232, 200, 200), HomeArt::kBtnPlay, nullptr);
  // The caption in the lower half of the face, under the arrow.
  Outlined("Caption", play->transform(), Mid(0, -32, 140, 50), Tr("开始", "Play"), 40);
  main->playBtn = play;
  SkinScenes::DressHome(content);
}

// ---- gift dialogs ---------------------------------------------------------------

// The dialog both gifts share: a title, the prize over its rays, the amount,
// and the two buttons under the frame.
template <class P>
void BuildGift(GameObject& go, const char* title, const char* prize, std::string_view amount) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.55f, {480, 360}, HomeArt::kDialogFrame);
  auto* panel = go.AddComponent<P>();
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  Outlined("Title", form, Mid(0, 128, 380, 56), title, 38, kGold);
  ui::ImageBox("Rays", form, Mid(0, 10, 250, 250), HomeArt::kRays, Color(1, 1, 1, 0.55f));
  ui::ImageBox("Prize", form, Mid(0, 16, 130, 130), prize);
  Outlined("Amount", form, Mid(0, -92, 300, 54), amount, 44, kGold);
  platform::Button* no = ui::ButtonBox("No", form, Mid(-150, -236, 280, 96), HomeArt::kBtnNo, nullptr);
  Outlined("Caption", no->transform(), Mid(0, 4, 230, 50), Tr("不用了", "No, thanks"), 30);
  platform::Button* free = ui::ButtonBox("Free", form, Mid(150, -236, 280, 96), HomeArt::kBtnFree, nullptr);
  Outlined("Caption", free->transform(), Mid(46, 4, 148, 50), Tr("免费领取", "Watch"), 30);
  platform::Button* close = ui::ButtonBox("Close", form, Mid(222, 162, 80, 80), HomeArt::kBtnClose, [] {
    UIManager::Instance().HidePanel<P>();
  });
  (void)close;
  panel->noBtn = no;
  panel->freeBtn = free;
  panel->OpenButtnAnime = true;
  panel->fadeTime = 0.6f;
  panel->buttons = {no->gameObject(), free->gameObject()};
}

void BuildGetCoins(GameObject& go) {
  BuildGift<GetCoinsPanel>(go, Tr("免费金币", "Free coins"), HomeArt::kIconCoin,
                           '+' + std::to_string(GetCoinsPanel::Reward()));
}
void BuildBrawn(GameObject& go) {
  BuildGift<BrawnPanel>(go, Tr("体力不足", "Need brawns?"), HomeArt::kIconBrawn,
                        '+' + std::to_string(BrawnPanel::Reward()));
}

// ---- level map ------------------------------------------------------------------

constexpr float kPage = 1440;
constexpr int kPages = 3;
constexpr int kPerPage = 10;
// Stop centres in page pixels (x from the left, y from the top).
constexpr Vector2 kStops[kPerPage] = {{420, 530}, {570, 568}, {720, 530}, {870, 568}, {1020, 520},
                                      {1020, 290}, {870, 252}, {720, 290}, {570, 252}, {420, 276}};

void BuildLevelButton(Transform* strip, MapControllerUI* map, int page, int stop) {
  const int number = page * kPerPage + stop + 1;
  const Vector2 at{page * kPage + kStops[stop].x - 720, 360 - kStops[stop].y};
  platform::Button* b = ui::ButtonBox("Level" + std::to_string(number), strip, Mid(at.x, at.y, 140, 140), "", nullptr,
                                      Color(1, 1, 1, 0));
  auto* level = b->gameObject()->AddComponent<Level>();
  level->world = page + 1;
  level->level = number;
  level->totalLevels = gLevels;
  level->map = map;
  Transform* t = b->transform();
  level->imgLock = ui::ImageBox("Locked", t, Mid(0, 0, 140, 140), HomeArt::kLevelLocked);
  level->imgOpen = ui::ImageBox("Open", t, Mid(0, 0, 140, 140), HomeArt::kLevelOpen);
  level->imgPass = ui::ImageBox("Passed", t, Mid(0, 0, 140, 140), HomeArt::kLevelPassed);
  for (const char* n : {"Locked", "Open", "Passed"})
    for (Transform* c : t->children())
      if (c->gameObject()->name == n) c->gameObject()->GetComponent<platform::Image>()->raycastTarget = false;
  level->numberTxt = Outlined("Number", t, Mid(0, 4, 80, 56), std::to_string(number), 44);
  if (stop == kPerPage - 1) ui::ImageBox("Boss", t, Mid(48, 48, 52, 52), HomeArt::kBossBadge);
  GameObject* plate = ui::ImageBox("Stars", t, Mid(0, -76, 150, 56), HomeArt::kStarPlate);
  level->starGroup = plate;
  const float xs[3] = {-40, 0, 40};
  const float ys[3] = {0, 4, 0};
  platform::Handle<GameObject>* stars[3] = {&level->star1, &level->star2, &level->star3};
  for (int i = 0; i < 3; ++i) {
    ui::ImageBox("Slot" + std::to_string(i + 1), plate->transform(), Mid(xs[i], ys[i], 40, 40), HomeArt::kStarEmpty);
    *stars[i] = ui::ImageBox("Star" + std::to_string(i + 1), plate->transform(), Mid(xs[i], ys[i], 40, 40),
                             HomeArt::kStar);
  }
}

void BuildMap(GameObject& go) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0, {1440, 720}, nullptr);
  auto* panel = go.AddComponent<MapPanel>();
  Transform* content = f.content->transform();
  // The strip: page n at n * 1440, moved so the page shown is in the middle.
  GameObject* strip = ui::Element("Pages", content, Mid(0, 0, kPage, 720));
  strip->transform()->SetAsFirstSibling();
  auto* map = go.AddComponent<MapControllerUI>();
  map->BlockLevel = platform::RectTransform::Of(strip);
  map->howManyBlocks = kPages;
  map->step = kPage;
  for (int page = 0; page < kPages; ++page) {
    GameObject* pic = ui::ImageBox("Page" + std::to_string(page + 1), strip->transform(),
                                   Mid(page * kPage, 0, kPage, 720), HomeArt::kMapPage[page]);
    pic->GetComponent<platform::Image>()->raycastTarget = false;
    ui::ImageBox("Trail", strip->transform(), Mid(page * kPage, 0, kPage, 720), HomeArt::kMapTrail)
        ->GetComponent<platform::Image>()
        ->raycastTarget = false;
  }
  for (int page = 0; page < kPages; ++page)
    for (int stop = 0; stop < kPerPage; ++stop) BuildLevelButton(strip->transform(), map, page, stop);

  platform::Handle<MapControllerUI> m(map);
  ui::ButtonBox("Pre", content, ui::At(0, 0.5f, {64, -40}, {96, 96}), HomeArt::kArrowLeft, [m] {
    if (m) m->Pre();
  });
  ui::ButtonBox("Next", content, ui::At(1, 0.5f, {-64, -40}, {96, 96}), HomeArt::kArrowRight, [m] {
    if (m) m->Next();
  });
  GameObject* plate = ui::ImageBox("World", content, ui::At(0.5f, 0, {0, 36}, {220, 64}), HomeArt::kPagePlate);
  map->worldTxt = Outlined("Text", plate->transform(), Mid(0, 2, 180, 48), "1/3", 34);
  platform::Handle<MapPanel> p(panel);
  ui::ButtonBox("Back", content, ui::At(0, 1, {64, -64}, {96, 96}), HomeArt::kMapBack, [p] {
    if (p) p->Back();
  });
  map->SetCurrentWorld(1);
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
