#pragma once
// The one random generator of the game. Our own mapping from raw bits to ranges,
// so a seed replays the same run whatever standard library built the program.
#include <cstdint>

namespace platform {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  // Integer range: min included, max excluded (returns min when max <= min).
  static int Range(int min, int max);
  // Float range: both ends included.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included.
  static float Value();
  static uint64_t NextBits();
};

}  // namespace platform
