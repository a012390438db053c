#pragma once
// Holds the wave lists of every level and hands the battle the one of the
// level being played. Kept alive across scene loads; the newest one answers.
#include <vector>

#include "battle/EnemyWave.h"
#include "battle/LevelWave.h"
#include "platform/core/Component.h"

namespace game {

class GameLevelSetup : public platform::Component {
 public:
  static GameLevelSetup* Instance() { return instance_.get(); }

  // By convention entry i holds level i + 1.
  std::vector<platform::Handle<LevelWave>> levelWaves;

  // The waves of the first entry (list order) for GlobalValue::levelPlaying;
  // null when no entry has that level.
  const std::vector<EnemyWave>* GetLevelWave() const;
  int getTotalLevels() const { return static_cast<int>(levelWaves.size()); }
  // The level being played is the last one (exactly the number of entries).
  bool isFinalLevel() const;

  // levelWaves from the LevelWave children in child order, each numbered by
  // its place and its object named "Level <n>".
  void RebuildFromChildren();

 protected:
  void Awake() override;

 private:
  static inline platform::Handle<GameLevelSetup> instance_;
};

}  // namespace game
