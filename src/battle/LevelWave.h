#pragma once
// The waves of one level; one per level, as a child of the GameLevelSetup object.
#include <vector>

#include "battle/EnemyWave.h"
#include "platform/core/Component.h"

namespace game {

class LevelWave : public platform::Component {
 public:
  int level = 1;
  std::vector<EnemyWave> Waves;
};

}  // namespace game
