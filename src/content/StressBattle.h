#pragma once
// The stress battle: the battle scene crowded far beyond any level, for the
// benchmark and the --stress command. 300 living enemies of every ordinary
// kind spread over the field (too tough to die, so the crowd stays), the
// three soldiers and the crossbow shooting, two fires burning and 150 missiles
// in flight, with everything the battle does around them: health bars,
// damage numbers, effects, the HUD. The crowd's size can be chosen, and a
// searcher can ask a number of radius-6 "nearest enemy" questions each frame,
// so the scene can be held against other versions of the same scene. With a
// turnover, enemies die and new ones take their places all battle long, as in
// a long level: bars, coins and corpses come and go.
#include "platform/core/Engine.h"

namespace game {

struct StressOptions {
  int enemies = 300;
  int searches = 0;  // radius-6 nearest-enemy searches a frame
  int turnover = 0;  // enemies a second killed outright, each replaced by a new one
};

struct StressResult {
  double meanFrameMicroseconds = 0;
  int enemies = 0, missiles = 0, soldiers = 0, fires = 0;
  int searches = 0;
  // Heap figures of the whole process (zero where the heap is not counted):
  // allocations over the steady window of the timed frames, and the peaks.
  long steadyFrom = 0, steadyTo = 0;  // timed frames [from, to)
  long long steadyAllocations = 0;
  long long steadyLayoutPasses = 0;  // whole-canvas layout passes over the same window
  long long peakLiveAllocations = 0;
  double peakHeapMegabytes = 0;
};

class StressBattle {
 public:
  static constexpr int kEnemies = 300;
  static constexpr int kMaxEnemies = 5000;
  static constexpr int kMaxSearches = 1000;
  static constexpr int kMaxTurnover = 600;
  static constexpr float kSearchRadius = 6;
  static constexpr int kMissiles = 150;
  static constexpr int kFires = 2;
  static constexpr float kFrame = 1.0f / 60;

  // Loads the battle scene (the content must be registered), waits for the
  // battle to start, then fills the field. False when the scene did not start.
  static bool Setup(platform::Engine& engine, const StressOptions& options = {});
  // What is on the field now.
  static StressResult Count();
  // Setup, a second to settle, then `frames` fixed steps timed one by one.
  // The steady window is timed frames 600 to 1800 (a shorter run: its second half).
  static StressResult Run(platform::Engine& engine, int frames, const StressOptions& options = {});
};

}  // namespace game
