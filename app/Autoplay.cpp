// One battle played by the stand-in player, reported as one JSON line.
#include <cstdio>

#include "Commands.h"
#include "Session.h"
#include "content/BattleRun.h"
#include "platform/store/Prefs.h"

namespace app {

int RunAutoplay(const Options& o) {
  if (!o.headless) {
    std::fprintf(stderr, "fortress: --autoplay runs headless; add --headless\n");
    return 2;
  }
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
  run.afterFrame = [&] { shot.AfterFrame(s.services.render); };
  if (!o.screenshot.empty()) run.lingerUntil = o.at + 0.1;
  const game::BattleReport report = game::BattleRun::Play(*s.engine, run);
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  platform::Prefs::Close();
  if (shot.failed) return 1;
  return report.result == "timeout" ? 1 : 0;
}

}  // namespace app
