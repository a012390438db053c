// The stress battle timed frame by frame.
#include <sys/resource.h>

#include <cstdio>

#include "Commands.h"
#include "Session.h"
#include "content/StressBattle.h"
#include "platform/store/Prefs.h"

namespace app {

int RunStress(const Options& o) {
  // Refused before OpenSession, so there is no store to close yet.
  if (!o.headless) {
    std::fprintf(stderr, "fortress: --stress runs headless; add --headless\n");
    return 2;
  }
  Session s;
  if (!OpenSession(o, s)) return 2;
  // The order matters: ChooseBattle compares the level with the loaded content.
  if (!RegisterGameContent() || !ChooseBattle(o)) {
    platform::Prefs::Close();
    return 2;
  }
  const int frames = o.frames > 0 ? o.frames : 600;
  game::StressOptions options;
  // Zero means not given, so StressOptions keeps its own crowd size.
  if (o.enemies > 0) options.enemies = o.enemies;
  options.searches = o.searches;
  options.turnover = o.turnover;
  const game::StressResult r = game::StressBattle::Run(*s.engine, frames, options);
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  // Per-frame figures divide by the steady stretch and not by all frames: 48 allocations from
  // frame 120 to 600 print as 0.100. An empty stretch prints 0 instead of dividing by zero.
  const long steady = r.steadyTo - r.steadyFrom;
  // ru_maxrss is in kilobytes on Linux, so 204800 prints as 200.0; it is the peak of the whole
  // process, setup included.
  std::printf(
      "{\"frames\":%d,\"meanUpdateMicroseconds\":%.1f,\"enemies\":%d,\"missiles\":%d,\"soldiers\":%d,"
      "\"fires\":%d,\"searchesPerFrame\":%d,\"steadyFrames\":[%ld,%ld],\"steadyAllocations\":%lld,"
      "\"allocationsPerFrame\":%.3f,\"layoutPassesPerFrame\":%.3f,\"peakLiveAllocations\":%lld,\"peakHeapMB\":%.1f,"
      "\"peakRssMB\":%.1f}\n",
      frames, r.meanFrameMicroseconds, r.enemies, r.missiles, r.soldiers, r.fires, r.searches, r.steadyFrom,
      r.steadyTo, r.steadyAllocations, steady > 0 ? static_cast<double>(r.steadyAllocations) / steady : 0.0,
      steady > 0 ? static_cast<double>(r.steadyLayoutPasses) / steady : 0.0, r.peakLiveAllocations,
      r.peakHeapMegabytes, static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::fflush(stdout);
  platform::Prefs::Close();
  return 0;
}

}  // namespace app
