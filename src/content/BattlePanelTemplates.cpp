#include "content/BattlePanelTemplates.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/BattlePanels.h"
#include "content/Layout.h"
#include "panels/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace game {

using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::Vector2;

void HudArea::Awake() {
  // The interface root may have been made this very frame, before the UI system
  // sized it for the screen: size it now, so the bar's first frame is in place.
  if (platform::Canvas* canvas = platform::Canvas::RootOf(gameObject())) canvas->Layout();
  Fit();
}

// Sizes the area so that its children can use HUD coordinates. It does nothing without a parent
// rect, before the parent has a size (which would also divide by zero), or when the size is the
// one last fitted, so repeated calls are cheap.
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
  // Size and scale cancel out, so the area still covers its parent. For a 16:9 reference, a 960 x
  // 720 parent gives scale 0.75 and a 1280 x 960 rect drawn at three quarters; wider parents keep
  // scale 1.
  self->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {size.x / scale, size.y / scale}, {0, 0});
  transform()->SetLocalScale({scale, scale, 1});
}

namespace {

constexpr std::string_view kGameLayout = "ui/GamePanel.json";
constexpr std::string_view kPauseLayout = "ui/PausePanel.json";
constexpr std::string_view kWinLayout = "ui/WinPanel.json";
constexpr std::string_view kLostLayout = "ui/LostPanel.json";

// ---- the top bar ----------------------------------------------------------------

// Under the wave bar, where the HUD shows the battle's progress; the pause
// button in the top right corner; the settings beside the sound toggles: the
// bar is laid out in the HUD's canvas units (HudArea).
void BuildGame(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kGameLayout, go);
  auto* bar = go.AddComponent<GamePanel>();
  parts.Object("Content/Bar")->AddComponent<HudArea>();
  bar->LevelName = parts.Label("Content/Bar/Level");
  bar->levelGroup = parts.Object("Content/Bar/Level");
  bar->pauseBtn = parts.Button("Content/Bar/Pause");
  bar->settingBtn = parts.Button("Content/Bar/Settings");
}

// ---- pause ----------------------------------------------------------------------

void BuildPause(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kPauseLayout, go);
  auto* panel = go.AddComponent<PausePanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  // Sound, music, restart (and home), then resume. Without a home the three
  // left stand further apart.
  if (!BattlePanels::HasHome()) {
    parts.Object("Content/Form/Buttons/Home")->SetActive(false);
    platform::LayoutGroup* row = parts.Object("Content/Form/Buttons")->GetComponent<platform::LayoutGroup>();
    row->spacing.x = parts.Value("Content/Form/Buttons", "spacingWithoutHome");
    row->Arrange();
  }
  panel->soundBtn = parts.Button("Content/Form/Buttons/Sound");
  panel->musicBtn = parts.Button("Content/Form/Buttons/Music");
  panel->restartBtn = parts.Button("Content/Form/Buttons/Restart");
  panel->homeBtn = parts.Button("Content/Form/Buttons/Home");
  panel->resumeBtn = parts.Button("Content/Form/Resume");
  panel->soundIcon = parts.Image("Content/Form/Buttons/Sound/Icon");
  panel->musicIcon = parts.Image("Content/Form/Buttons/Music/Icon");
}

// ---- results --------------------------------------------------------------------

void BuildWin(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kWinLayout, go);
  auto* panel = go.AddComponent<WinPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  panel->nextBtn = parts.Button("Content/Form/Next");
  panel->homeBtn = parts.Button("Content/Form/Home");
}

void BuildLost(GameObject& go) {
  const ui::Parts parts = ui::Layout::Build(kLostLayout, go);
  auto* panel = go.AddComponent<LostPanel>();
  panel->formTransForm = parts.Transform("Content/Form");
  panel->restartBtn = parts.Button("Content/Form/Retry");
  panel->homeBtn = parts.Button("Content/Form/Home");
}

// The key is UIManager's path prefix plus the class's own panel name, so neither string is
// repeated here. T must be the class that `build` adds to the object; the compiler doesn't check
// that pairing.
template <class T>
void RegisterPanel(void (*build)(GameObject&)) {
  platform::Templates::Register(std::string(UIManager::kPanelPathPrefix) + std::string(T::kPanelName), build);
}

}  // namespace

bool BattlePanelTemplates::Register(std::string& error) {
  using ui::Kind;
  using ui::Layout;
  const bool ok =
      Layout::Register(kGameLayout,
                       {{"Content/Bar", Kind::Element},
                        {"Content/Bar/Level", Kind::Label},
                        {"Content/Bar/Pause", Kind::Button},
                        {"Content/Bar/Settings", Kind::Button}},
                       error) &&
      Layout::Register(kPauseLayout,
                       {{"Content/Form", Kind::Image},
                        {"Content/Form/Buttons", Kind::Row, {"spacingWithoutHome"}},
                        {"Content/Form/Buttons/Sound", Kind::Button},
                        {"Content/Form/Buttons/Sound/Icon", Kind::Image},
                        {"Content/Form/Buttons/Music", Kind::Button},
                        {"Content/Form/Buttons/Music/Icon", Kind::Image},
                        {"Content/Form/Buttons/Restart", Kind::Button},
                        {"Content/Form/Buttons/Home", Kind::Button},
                        {"Content/Form/Resume", Kind::Button}},
                       error) &&
      Layout::Register(kWinLayout,
                       {{"Content/Form", Kind::Image}, {"Content/Form/Next", Kind::Button},
                        {"Content/Form/Home", Kind::Button}},
                       error) &&
      Layout::Register(kLostLayout,
                       {{"Content/Form", Kind::Image}, {"Content/Form/Retry", Kind::Button},
                        {"Content/Form/Home", Kind::Button}},
                       error);
  if (!ok) return false;
  RegisterPanel<GamePanel>(BuildGame);
  RegisterPanel<PausePanel>(BuildPause);
  RegisterPanel<WinPanel>(BuildWin);
  RegisterPanel<LostPanel>(BuildLost);
  return true;
}

}  // namespace game
