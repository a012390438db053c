#include "content/DailyPanels.h"

#include <cmath>
#include <string>
#include <string_view>

#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/LabelOutline.h"
#include "content/UiBuilder.h"
#include "home/FDYPanel.h"
#include "home/JOperateFunction.h"
#include "home/RainAnime.h"
#include "home/SignPanel.h"
#include "panels/UIManager.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/Upgrades.h"

namespace game::DailyPanels {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::Vector2;
using ui::Mid;
using ui::Place;

namespace {

using ui::Outlined;

// tools/art/daily.py draws these.
constexpr const char* kBoard = "sprites/daily/board";                 // 940 x 600
constexpr const char* kCell = "sprites/daily/cell";                   // 190 x 200
constexpr const char* kCellToday = "sprites/daily/cell_today";
constexpr const char* kCellBig = "sprites/daily/cell_big";            // 260 x 430
constexpr const char* kCellBigToday = "sprites/daily/cell_big_today";
constexpr const char* kStamp = "sprites/daily/stamp";                 // 150
constexpr const char* kBag = "sprites/daily/bag";                     // 120 x 140
constexpr const char* kTimerPlate = "sprites/daily/timer_plate";      // 260 x 90

platform::Button* CaptionButton(const char* name, Transform* parent, const Place& place, const char* sprite,
                                std::string_view caption, float captionDx = 0) {
  platform::Button* b = ui::ButtonBox(name, parent, place, sprite, nullptr);
  const float h = place.size.y;
  Outlined("Caption", b->transform(), Mid(captionDx, h * 0.05f, place.size.x - 30 - 2 * std::abs(captionDx), h * 0.62f),
           caption, static_cast<int>(h * 0.4f));
  return b;
}

// ---- the sign-in calendar ---------------------------------------------------------

// One day: its plate, title and coins always; the four looks over them, of
// which the panel shows one.
SignPanel::DayCell BuildDay(Transform* parent, int day, Vector2 at, bool big) {
  const Vector2 size = big ? Vector2{260, 430} : Vector2{190, 200};
  SignPanel::DayCell cell;
  GameObject* root = ui::Element("Day" + std::to_string(day), parent, Mid(at.x, at.y, size.x, size.y));
  cell.root = root;
  Transform* t = root->transform();
  const float top = size.y / 2;
  const float buttonY = -top + (big ? 56 : 32);
  const float buttonW = big ? 210 : 154;
  const float buttonH = big ? 70 : 48;
  ui::ImageBox("Plate", t, Mid(0, 0, size.x, size.y), big ? kCellBig : kCell);
  // Today: the gold plate under the day's title, and the sign button.
  GameObject* today = ui::Element("Today", t, Mid(0, 0, size.x, size.y));
  ui::ImageBox("Glow", today->transform(), Mid(0, 0, size.x, size.y), big ? kCellBigToday : kCellToday);
  cell.today = today;
  const std::string title = std::string(Tr("第", "Day ")) + std::to_string(day) + Tr("天", "");
  Outlined("Title", t, Mid(0, top - 31, size.x - 40, 30), title, 24);
  const int coins = SignPanel::RewardOf(day - 1);
  if (big) {
    ui::ImageBox("Coins", t, Mid(0, 40, 200, 167), HomeArt::kPrizeCoins);
  } else {
    ui::ImageBox("Coins", t, Mid(0, 22, 56, 56), HomeArt::kIconCoin);
  }
  Outlined("Amount", t, Mid(0, big ? -90 : -24, size.x - 40, 36), std::to_string(coins), big ? 40 : 28, ui::kGold);
  // The buttons over the labels.
  GameObject* signAt = ui::Element("TodayButton", t, Mid(0, 0, size.x, size.y));
  cell.signBtn = CaptionButton("Sign", signAt->transform(), Mid(0, buttonY, buttonW, buttonH), HomeArt::kButtonGreen,
                               Tr("签到", "Sign in"));
  // A day to come: nothing to press.
  cell.pending = ui::Element("Pending", t, Mid(0, 0, size.x, size.y));
  // A missed day: the catch-up by video.
  GameObject* missed = ui::Element("Missed", t, Mid(0, 0, size.x, size.y));
  cell.buSignBtn = CaptionButton("CatchUp", missed->transform(), Mid(0, buttonY, buttonW, buttonH), HomeArt::kBtnFree,
                                 Tr("补签", "Catch up"), buttonW * 0.14f);
  cell.missed = missed;
  // Signed: the plate dimmed under the stamp.
  GameObject* done = ui::Element("Signed", t, Mid(0, 0, size.x, size.y));
  ui::ImageBox("Veil", done->transform(), Mid(0, 0, size.x - 16, size.y - 16), "", Color(0.1f, 0.06f, 0.03f, 0.45f));
  ui::ImageBox("Stamp", done->transform(), Mid(0, big ? 10 : 0, big ? 190 : 130, big ? 190 : 130), kStamp);
  cell.signedMark = done;
  for (GameObject* look : {cell.pending.get(), today, missed, done}) look->SetActive(false);
  cell.signBtn->gameObject()->SetActive(false);
  return cell;
}

void BuildSign(GameObject& go) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.55f, {940, 600}, kBoard);
  auto* panel = go.AddComponent<SignPanel>();
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  GameObject* ribbon = ui::ImageBox("Ribbon", form, Mid(0, 290, 520, 113), HomeArt::kRibbon);
  Outlined("Title", ribbon->transform(), Mid(0, 10, 420, 64), Tr("七日签到", "Daily sign-in"), 40);
  const float xs[3] = {-348, -147, 54};
  const float ys[2] = {110, -116};
  for (int day = 1; day <= 6; ++day)
    panel->checkInButtons.push_back(
        BuildDay(form, day, {xs[(day - 1) % 3], ys[(day - 1) / 3]}, false));
  panel->checkInButtons.push_back(BuildDay(form, 7, {304, -3}, true));
  panel->closeBtn = ui::ButtonBox("Close", form, Mid(424, 272, 84, 84), HomeArt::kBtnClose, nullptr);
  panel->fadeTime = 0.6f;
}

// ---- the lucky-bag rain -----------------------------------------------------------

void BuildBag(GameObject& go) {
  RectTransform::Of(&go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 128}, {0, 0});
  ui::AddImage(&go, kBag);
  go.AddComponent<platform::Button>();
}

void BuildFDY(GameObject& go) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.6f, {1280, 720}, nullptr);
  auto* panel = go.AddComponent<FDYPanel>();
  panel->formTransForm = f.form->transform();
  Transform* form = f.form->transform();
  panel->fadeTime = 0.6f;

  // The offer: a bag wobbling over its rays, open or (after a while) close.
  GameObject* offer = ui::Stretched("OpenForm", form);
  Transform* o = offer->transform();
  Outlined("Title", o, Mid(0, 270, 760, 76), Tr("福袋雨来了!", "Lucky bag rain!"), 56, ui::kGold);
  ui::ImageBox("Rays", o, Mid(0, 30, 520, 520), HomeArt::kRays, Color(1, 1, 1, 0.6f));
  GameObject* item = ui::Element("Item", o, Mid(0, 30, 260, 300));
  ui::ImageBox("Bag", item->transform(), Mid(0, 0, 240, 280), kBag);
  Outlined("Hint", o, Mid(0, -160, 760, 44), Tr("打开福袋，点击落下的福袋赢取奖励!", "Open it and tap the falling bags for a prize!"),
           30);
  panel->openBtn = CaptionButton("Open", o, Mid(0, -250, 280, 96), HomeArt::kButtonGreen, Tr("打开", "Open"));
  panel->closeBtn = ui::ButtonBox("Close", o, Mid(380, 260, 84, 84), HomeArt::kBtnClose, nullptr);
  panel->fdItem = item;
  panel->OpenForm = offer;

  // The rain: the countdown on top, the spawn points just off the top and
  // right edges (the bags fall down and to the left).
  GameObject* rainForm = ui::Stretched("FDYForm", form);
  Transform* r = rainForm->transform();
  rainForm->SetActive(false);  // the rain starts when its screen is first shown
  auto* rain = rainForm->AddComponent<RainAnime>();
  GameObject* plate = ui::ImageBox("Timer", r, ui::At(0.5f, 1, {0, -62}, {260, 90}), kTimerPlate);
  rain->timeText = Outlined("Time", plate->transform(), Mid(20, 2, 150, 60),
                          std::to_string(Upgrades::Prices().luckyBagRain.rainSeconds), 46, ui::kGold);
  Outlined("Hint", r, ui::At(0.5f, 1, {0, -136}, {700, 44}), Tr("快点击福袋!", "Tap the lucky bags!"), 32);
  const float topXs[8] = {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1.05f, 1.2f};
  for (int i = 0; i < 8; ++i) {
    GameObject* p = ui::Element("Italic" + std::to_string(i + 1), r, ui::At(topXs[(i * 3) % 8], 1, {0, 80}, {10, 10}));
    rain->italicPostions.emplace_back(p->transform());
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* p = ui::Element("Side" + std::to_string(i + 1), r, ui::At(1, 0.8f - 0.25f * i, {80, 0}, {10, 10}));
    rain->italicPostions.emplace_back(p->transform());
  }
  const float downXs[6] = {0.1f, 0.58f, 0.26f, 0.9f, 0.42f, 0.74f};
  for (int i = 0; i < 6; ++i) {
    GameObject* p = ui::Element("Down" + std::to_string(i + 1), r, ui::At(downXs[i], 1, {0, 80}, {10, 10}));
    rain->downPostions.emplace_back(p->transform());
  }
  panel->rainAnime = rain;
  panel->FDYForm = rainForm;
}

void BuildOperation(GameObject& go) {
  go.tag = std::string(FDYPanel::kTag);
  go.AddComponent<FDYScene>();
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

void Register() {
  RegisterPanel<SignPanel>(BuildSign);
  RegisterPanel<FDYPanel>(BuildFDY);
  platform::Templates::Register(std::string(RainAnime::kBagPath), BuildBag);
  platform::Templates::Register(kOperationPath, BuildOperation);
}

GameObject* AddOperations() {
  // One for the whole run, made with the first home page: it stays through
  // the battles, so the host's operation is heard in every scene after it.
  if (JOperateFunction* existing = platform::FindObjectOfType<JOperateFunction>(true)) return existing->gameObject();
  GameObject* go = GameObject::Create("JOperateFunction");
  platform::DontDestroyOnLoad(go);
  auto* operations = go->AddComponent<JOperateFunction>();
  operations->LBR = platform::Templates::Find(kOperationPath);
  return go;
}

}  // namespace game::DailyPanels
