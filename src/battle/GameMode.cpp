/*
 * Keeps one settings object alive across scene loads, applies its frame rate and sleep settings,
 * and draws an optional overlay with the frame time and the screen size. Awake decides which
 * object is the owner, and Start and Update do nothing on any other. Update maintains the smoothed
 * frame time that DrawInfo prints, and polls the Ctrl shortcuts in a developer run.
 */
#include "battle/GameMode.h"

#include <spdlog/fmt/fmt.h>

#include "common/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"

namespace game {

using platform::Input;
using platform::KeyCode;

namespace {
constexpr int kOverlayOrder = 1000;  // above the game's canvases
constexpr platform::Color kInfoColor{0, 0, 0.5f, 1};
}  // namespace

void GameMode::Awake() {
  // The first scene's settings object lives on; a scene loaded again must not add another.
  if (GameMode* first = Instance(); first && first != this) {
    // owner_ stays false on this duplicate, so it neither changes the screen settings nor
    // registers a second overlay.
    platform::Destroy(gameObject());
    return;
  }
  owner_ = true;
  instance_ = this;
  Publish(this, this);
  platform::DontDestroyOnLoad(gameObject());
}

void GameMode::Start() {
  if (!owner_) return;
  platform::Screen::SetTargetFrameRate(setFPS);
  platform::Screen::SetNeverSleep(true);
  if (auto* render = platform::Engine::Get().GetSystem<platform::RenderSystem>())
    overlayId_ = render->AddOverlay(kOverlayOrder, [this] { DrawInfo(); });
}

void GameMode::OnDestroy() {
  if (overlayId_ < 0) return;
  // The overlay's callback captures this object, so it must be unregistered before the object
  // goes.
  if (auto* render = platform::Engine::Get().GetSystem<platform::RenderSystem>()) render->RemoveOverlay(overlayId_);
  overlayId_ = -1;
}

void GameMode::Update() {
  if (!owner_) return;
  // Each frame closes a tenth of the gap: from 0.020 s, a frame of 0.030 s moves the value to
  // 0.021. Unscaled time keeps the reading real while the battle is frozen.
  deltaTime += (platform::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (platform::Engine::Get().options().devMode) DeveloperShortcuts();
}

void GameMode::ResetDATA() {
  platform::Prefs::DeleteAll();
  platform::SceneManager::LoadScene(Scenes::PrivacyGateIndex);
}

void GameMode::FormatFrameTime(float dt, char* out, size_t size) {
  if (size == 0) return;
  // At most size - 1 characters are written, which leaves room for the terminator. A dt of 0.02
  // gives "20.0 ms (50 fps)".
  auto r = fmt::format_to_n(out, size - 1, "{:.1f} ms ({:.0f} fps)", dt * 1000.0f, 1.0f / dt);
  *r.out = '\0';
}

void GameMode::DrawInfo() {
  if (!showInfor || !isActiveAndEnabled()) return;
  // Two percent of the screen height in whole pixels: 1080 gives 21.
  const int h = platform::Screen::height() * 2 / 100;
  platform::TextStyle style;
  style.fontSize = h;
  style.color = kInfoColor;
  style.hAlign = platform::HAlign::Left;
  style.vAlign = platform::VAlign::Top;
  style.wrap = false;
  const float w = static_cast<float>(platform::Screen::width());
  // Fixed buffers: the overlay draws every frame and allocates nothing.
  char frame[64];
  FormatFrameTime(deltaTime, frame, sizeof frame);
  platform::Draw2D::DrawText(frame, {0, 0, w, static_cast<float>(h)}, style);
  char size[32];
  auto r = fmt::format_to_n(size, sizeof size - 1, "{}x{}", platform::Screen::width(), platform::Screen::height());
  *r.out = '\0';
  // Starts 250 pixels in, to the right of the frame time on the same line.
  platform::Draw2D::DrawText(size, {250, 0, w - 250, static_cast<float>(h)}, style);
}

// Shortcuts that rewrite the player's progress: only in a developer run (--dev).
void GameMode::DeveloperShortcuts() {
  if (!Input::GetKey(KeyCode::LeftControl)) return;
  if (Input::GetKeyDown(KeyCode::U)) {
    GlobalValue::LevelPass(999);
    platform::SceneManager::LoadScene(Scenes::PrivacyGateIndex);
  }
  if (Input::GetKeyDown(KeyCode::R)) ResetDATA();
  if (Input::GetKeyDown(KeyCode::G)) Wallet::Earn(Currency::SavedCoins, kDeveloperCoins);
  if (Input::GetKeyDown(KeyCode::A)) GlobalValue::LevelPass(999999);
}

}  // namespace game
