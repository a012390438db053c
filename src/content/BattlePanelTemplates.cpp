#include "content/BattlePanelTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "battle/BattlePanels.h"
#include "content/BattleArt.h"
#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/UiBuilder.h"
#include "panels/UIManager.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Scene.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::TextAnchor;
using platform::Transform;
using platform::Vector2;
using ui::Mid;
using ui::Place;

void HudArea::Fit() {
  Transform* parent = transform()->parent();
  RectTransform* self = RectTransform::Of(gameObject());
  const RectTransform* outer = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!outer) return;
  const Vector2 size = outer->rect().size();
  if (size.x <= 0 || size.y <= 0 || (size.x == fitted_.x && size.y == fitted_.y)) return;
  fitted_ = size;
  // The HUD's canvas is never narrower than 16:9: a narrower screen shows it smaller.
  const float scale = std::min(1.0f, (size.x / size.y) / (kWidth / kHeight));
  self->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {size.x / scale, size.y / scale}, {0, 0});
  transform()->SetLocalScale({scale, scale, 1});
}

namespace {

using ui::Outlined;

constexpr float kW = HudArea::kWidth, kH = HudArea::kHeight;
const Color kPale = Color::Hex(0xfff3b0);
using ui::kGold;
using ui::kInk;

// Places in the HUD's reference pixels (x right, y down from the top-left corner),
// anchored to the nearest corner or edge, as the HUD places its own.
Place TR(float x, float y, float w, float h) { return {{1, 1}, {x + w - kW, -y}, {w, h}}; }
Place TC(float x, float y, float w, float h) { return {{0.5f, 1}, {x + w / 2 - kW / 2, -y}, {w, h}}; }

// A round button with its icon, as on the HUD.
platform::Button* RoundButton(const char* name, Transform* parent, const Place& place, const char* button,
                              const char* icon) {
  platform::Button* b = ui::ButtonBox(name, parent, place, button, nullptr);
  const float d = place.size.x;
  GameObject* ic = ui::Element("Icon", b->transform(), Mid(0, d * 0.04f, d * 0.56f, d * 0.56f));
  ui::AddImage(ic, icon)->raycastTarget = false;
  return b;
}

// A wide button with an icon on its left and a caption.
platform::Button* WideButton(const char* name, Transform* parent, const Place& place, const char* button,
                             const char* icon, std::string_view caption) {
  platform::Button* b = ui::ButtonBox(name, parent, place, button, nullptr);
  const float h = place.size.y;
  GameObject* ic = ui::Element("Icon", b->transform(), {{0, 0.5f}, {h * 0.3f, h * 0.04f}, {h * 0.55f, h * 0.55f}});
  ui::AddImage(ic, icon)->raycastTarget = false;
  Outlined("Caption", b->transform(), Mid(h * 0.35f, h * 0.04f, place.size.x - h, h * 0.7f), caption,
           static_cast<int>(h * 0.32f));
  return b;
}

// What a replay costs, on the button's lower right: a brawn and "-1".
void BrawnCost(platform::Button* b) {
  GameObject* badge = ui::ImageBox("Cost", b->transform(), {{1, 0}, {10, -8}, {70, 36}}, Art::kPill);
  ui::ImageBox("Brawn", badge->transform(), {{0, 0.5f}, {2, 0}, {32, 32}}, HomeArt::kIconBrawn);
  Outlined("Amount", badge->transform(), {{1, 0.5f}, {-6, 0}, {34, 30}}, "-1", 20);
}

// The window of a battle panel: the form with its ribbon and title.
HomePanels::Frame Window(GameObject& go, Vector2 size, const char* panel, const char* ribbon, Vector2 ribbonSize,
                         std::string_view title) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0.6f, size, panel);
  GameObject* r = ui::ImageBox("Ribbon", f.form->transform(), {{0.5f, 1}, {0, 64}, ribbonSize}, ribbon);
  Outlined("Title", r->transform(), Mid(0, 12, ribbonSize.x - 20, 90), title, 54);
  return f;
}

platform::Image* IconOf(platform::Button* b) {
  return b->transform()->Find("Icon")->gameObject()->GetComponent<platform::Image>();
}

// ---- the top bar ----------------------------------------------------------------

void BuildGame(GameObject& go) {
  HomePanels::Frame f = HomePanels::BuildFrame(go, 0, {0, 0}, nullptr);
  auto* bar = go.AddComponent<GamePanel>();
  GameObject* area = ui::Stretched("Bar", f.content->transform());
  area->AddComponent<HudArea>();
  Transform* t = area->transform();
  // Under the wave bar, where the HUD shows the battle's progress; the pause
  // button in the top right corner; the settings beside the sound toggles.
  bar->LevelName = Outlined("Level", t, TC(560, 46, 252, 34), "", 27, kPale);
  bar->pauseBtn = RoundButton("Pause", t, TR(1172, 8, 96, 96), Art::kRoundBlue, Art::kIconPause);
  bar->settingBtn = ui::ButtonBox("Settings", t, TR(970, 86, 60, 60), HomeArt::kBtnSettings, nullptr);
}

// ---- pause ----------------------------------------------------------------------

void BuildPause(GameObject& go) {
  HomePanels::Frame f =
      Window(go, {520, 360}, Art::kPanelSmall, Art::kRibbonPause, {560, 122}, Tr("暂停", "PAUSED"));
  auto* panel = go.AddComponent<PausePanel>();
  panel->formTransForm = f.form->transform();
  Transform* w = f.form->transform();
  // Sound, music, restart (and home), then resume.
  const bool home = BattlePanels::HasHome();
  const float step = home ? 110.0f : 130.0f;
  float x = home ? -165.0f : -130.0f;
  platform::Button* sound = RoundButton("Sound", w, Mid(x, 30, 96, 96), Art::kRoundBlue, Art::kIconSoundOn);
  x += step;
  platform::Button* music = RoundButton("Music", w, Mid(x, 30, 96, 96), Art::kRoundBlue, Art::kIconMusicOn);
  x += step;
  platform::Button* restart = RoundButton("Restart", w, Mid(x, 30, 96, 96), Art::kRoundBlue, Art::kIconRestart);
  BrawnCost(restart);
  x += step;
  platform::Button* homeBtn = RoundButton("Home", w, Mid(x, 30, 96, 96), Art::kRoundBlue, Art::kIconHome);
  platform::Button* resume =
      WideButton("Resume", w, Mid(0, -90, 240, 84), Art::kButton, Art::kIconPlay, Tr("继续", "Resume"));
  panel->soundBtn = sound;
  panel->musicBtn = music;
  panel->restartBtn = restart;
  panel->homeBtn = homeBtn;
  panel->resumeBtn = resume;
  panel->soundIcon = IconOf(sound);
  panel->musicIcon = IconOf(music);
}

// ---- results --------------------------------------------------------------------

void BuildWin(GameObject& go) {
  HomePanels::Frame f =
      Window(go, {760, 520}, Art::kPanelLarge, Art::kRibbon, {640, 140}, Tr("胜利", "VICTORY"));
  auto* panel = go.AddComponent<WinPanel>();
  panel->formTransForm = f.form->transform();
  Transform* w = f.form->transform();
  ui::ImageBox("Rays", w, Mid(0, 60, 520, 520), Art::kRays, Color(1, 1, 1, 0.55f));
  ui::ImageBox("Star", w, Mid(0, 60, 170, 170), Art::kStarOn);
  platform::Button* next =
      WideButton("Next", w, {{0.5f, 0}, {130, 50}, {260, 88}}, Art::kButton, Art::kIconNext, Tr("下一关", "Next"));
  BrawnCost(next);
  panel->nextBtn = next;
  panel->homeBtn =
      WideButton("Home", w, {{0.5f, 0}, {-130, 50}, {260, 88}}, Art::kButtonBlue, Art::kIconHome, Tr("主页", "Home"));
}

void BuildLost(GameObject& go) {
  HomePanels::Frame f =
      Window(go, {760, 520}, Art::kPanelLarge, Art::kRibbonDefeat, {640, 140}, Tr("失败", "DEFEAT"));
  auto* panel = go.AddComponent<LostPanel>();
  panel->formTransForm = f.form->transform();
  Transform* w = f.form->transform();
  ui::ImageBox("Emblem", w, Mid(0, 80, 200, 200), Art::kEmblemDefeat);
  platform::Button* restart = WideButton("Retry", w, {{0.5f, 0}, {130, 50}, {260, 88}}, Art::kButtonOrange,
                                         Art::kIconRestart, Tr("重试", "Retry"));
  BrawnCost(restart);
  panel->restartBtn = restart;
  panel->homeBtn =
      WideButton("Home", w, {{0.5f, 0}, {-130, 50}, {260, 88}}, Art::kButtonBlue, Art::kIconHome, Tr("主页", "Home"));
}

template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

void BattlePanelTemplates::Register() {
  RegisterPanel<GamePanel>(BuildGame);
  RegisterPanel<PausePanel>(BuildPause);
  RegisterPanel<WinPanel>(BuildWin);
  RegisterPanel<LostPanel>(BuildLost);
}

}  // namespace game
