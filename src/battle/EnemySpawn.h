#pragma once
// One spawn group of a wave: numberWaves passes, each bringing
// spawmAmountEnemyTogether enemies drawn from `enemy`, with a pause of about
// waveRate seconds after each pass.
#include <vector>

#include "platform/core/Scene.h"

namespace game {

struct EnemySpawn {
  float delayOnBegin = 1;  // before the first pass
  std::vector<const platform::Template*> enemy;  // drawn uniformly for each enemy
  int numberWaves = 5;     // passes
  // Enemies per pass: 1 appears at a random spawn point; more take different points.
  int spawmAmountEnemyTogether = 1;
  float waveRate = 1;      // pause after each pass, times a random 0.9..1.1
};

}  // namespace game
