#pragma once
// The stress battle: the battle scene crowded far beyond any level, for the
// benchmark and the --stress command. 300 living enemies of every ordinary
// kind spread over the field (too tough to die, so the crowd stays), the
// three soldiers and the crossbow shooting, two fires burning and 150 missiles
// in flight, with everything the battle does around them: health bars,
// damage numbers, effects, the HUD.
#include "platform/core/Engine.h"

namespace game {

struct StressResult {
  double meanFrameMicroseconds = 0;
  int enemies = 0, missiles = 0, soldiers = 0, fires = 0;
};

class StressBattle {
 public:
  static constexpr int kEnemies = 300;
  static constexpr int kMissiles = 150;
  static constexpr int kFires = 2;
  static constexpr float kFrame = 1.0f / 60;

  // Loads the battle scene (the content must be registered), waits for the
  // battle to start, then fills the field. False when the scene did not start.
  static bool Setup(platform::Engine& engine);
  // What is on the field now.
  static StressResult Count();
  // Setup, a second to settle, then `frames` fixed steps timed one by one.
  static StressResult Run(platform::Engine& engine, int frames);
};

}  // namespace game
