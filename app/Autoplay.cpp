// One battle played by the stand-in player, reported as one JSON line. Headless
// it runs as fast as it can; in a window it is drawn and heard at real pace (the
// mix report listens to it through the sound device).
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "Commands.h"
#include "Session.h"
#include "content/BattleRun.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace app {
namespace {

constexpr double kStep = 1.0 / 60;  // the battle runner's fixed frame

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int RunAutoplay(const Options& o) {
  Session s;
  if (!OpenSession(o, s)) return 2;
  if (!RegisterGameContent() || !ChooseBattle(o)) {
    platform::Prefs::Close();
    return 2;
  }
  ScreenshotAt shot{o.screenshot, o.at};
  game::BattleRunOptions run;
  run.level = o.level > 0 ? o.level : 1;
  if (o.seconds >= 0) run.maxSeconds = o.seconds;
  std::function<void()> afterFrame = [&] { shot.AfterFrame(s.services.render); };
  if (!o.headless) {
    // The same fixed frames as headless, drawn in a window and held to the wall
    // clock, so the sound device hears them in real time.
    if (!s.services.render->Open()) {
      std::fprintf(stderr, "fortress: no window could be opened (see the log above); run with --headless to play without one\n");
      platform::Prefs::Close();
      return 1;
    }
    platform::Engine& engine = *s.engine;
    engine.renderEnabled = true;
    // A frame that falls behind the clock skips drawing the next one, so the
    // battle (and its sound) keeps the clock on a slow or busy machine.
    afterFrame = [&, start = Now(), frames = 0L]() mutable {
      shot.AfterFrame(s.services.render);
      const double due = start + static_cast<double>(++frames) * kStep;
      const double wait = due - Now();
      engine.renderEnabled = wait > -kStep;
      if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    };
  }
  run.afterFrame = afterFrame;
  if (!o.screenshot.empty()) run.lingerUntil = o.at + 0.1;
  const game::BattleReport report = game::BattleRun::Play(*s.engine, run);
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  platform::Prefs::Close();
  if (shot.failed) return 1;
  return report.result == "timeout" ? 1 : 0;
}

}  // namespace app
