#pragma once
// One wave of a level: a wait, then its spawn groups one after another.
#include <vector>

#include "battle/EnemySpawn.h"

namespace game {

struct EnemyWave {
  float wait = 3;  // before the first group
  std::vector<EnemySpawn> enemySpawns;
};

}  // namespace game
