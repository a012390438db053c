// The game as it is played: in a window, or headless for scripts and screenshots.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Commands.h"
#include "Session.h"
#include "common/SceneNames.h"
#include "content/HomeScene.h"
#include "content/StartupScenes.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace app {
namespace {

constexpr float kHeadlessStep = 1.0f / 60;
constexpr double kLongestFrame = 0.1;  // a stall of the window counts as a short frame, never a jump

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The content with its home, then the first scene: the start-up road, or the
// battle --level names.
bool OpenGame(const Options& o) {
  if (!RegisterGameContent()) return false;
  // The game a player plays has its home; the battle commands (--autoplay,
  // --stress, --balance) play battles alone, with no home to return to.
  game::RegisterHomeScene(LevelCount());
  const bool startup = o.level == 0 && (o.startup || platform::SceneManager::IsRegistered(game::Scenes::Menu));
  if (startup) {
    // The first scene makes the run's objects itself.
    game::StartupScenes::SetDeveloperOverlay(o.dev);
    platform::SceneManager::LoadScene(game::Scenes::PrivacyGateIndex);
    return true;
  }
  if (!ChooseBattle(o)) return false;
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  return true;
}

}  // namespace

int RunPlay(const Options& o) {
  Session s;
  if (!OpenSession(o, s)) return 2;
  if (!OpenGame(o)) {
    platform::Prefs::Close();
    return 2;
  }
  if (!s.services.render->Open()) {
    std::fprintf(stderr, "fortress: no window could be opened (see the log above); run with --headless to play without one\n");
    platform::Prefs::Close();
    return 1;
  }
  ScreenshotAt shot{o.screenshot, o.at};
  platform::Engine& engine = *s.engine;
  engine.renderEnabled = true;
  double last = Now();
  while (!engine.quitRequested()) {
    const double now = Now();
    const double dt = std::min(now - last, kLongestFrame);
    last = now;
    engine.Step(static_cast<float>(dt));
    shot.AfterFrame(s.services.render);
    if (o.seconds >= 0 && platform::Time::realtimeAsDouble() >= o.seconds) break;
    // Off the screen nothing is drawn or played: the loop only waits for the return.
    if (engine.inBackground())
      s.services.render->display().WaitWhileAway();
    else
      s.services.render->display().WaitForNextFrame();
  }
  platform::Prefs::Close();
  return shot.failed ? 1 : 0;
}

int RunHeadless(const Options& o) {
  Session s;
  if (!OpenSession(o, s)) return 2;
  if (!OpenGame(o)) {
    platform::Prefs::Close();
    return 2;
  }
  ScreenshotAt shot{o.screenshot, o.at};
  const double seconds = o.seconds >= 0 ? o.seconds : (o.script.empty() ? std::max(1.0, o.at) : 3600.0);
  const long frames = static_cast<long>(seconds / kHeadlessStep + 0.5);
  shot.AfterFrame(s.services.render);
  for (long i = 0; i < frames && !s.engine->quitRequested(); ++i) {
    s.engine->Step(kHeadlessStep);
    shot.AfterFrame(s.services.render);
  }
  platform::Prefs::Close();
  return shot.failed ? 1 : 0;
}

}  // namespace app
