#pragma once
// The battle's spawner. When the battle starts it runs the level's waves as
// one timed routine, reports the spawn progress to the HUD after every enemy,
// and declares the victory half a second after every enemy it spawned is gone.
//
// Level data that breaks the spawner's limits (no wave list for the level, no
// spawn point, a group without enemy kinds, more enemies per pass than spawn
// points) is reported once when the battle scene starts, and that battle
// neither spawns nor ends in a victory.
#include <string>
#include <vector>

#include "battle/EnemyWave.h"
#include "common/IListener.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

class LevelEnemyManager : public platform::Component, public IListener {
 public:
  static LevelEnemyManager* Instance() { return instance_.get(); }

  static constexpr float kActivationDelay = 0.1f;  // a lone enemy appears this long after its copy is made
  static constexpr float kAliveCheck = 0.1f;
  static constexpr float kVictoryDelay = 0.5f;

  std::vector<platform::Handle<platform::Transform>> spawnPositions;
  std::vector<EnemyWave> EnemyWaves;
  std::vector<platform::Handle<platform::GameObject>> listEnemySpawned;
  int totalEnemy = 0;
  int currentSpawn = 0;

  // Any spawned enemy still exists and is active.
  bool isEnemyAlive() const;
  // Empty when the waves can run; otherwise what is wrong with them.
  const std::string& dataError() const { return dataError_; }

  void IPlay() override;
  void ISuccess() override { StopAllCoroutines(); }
  void IGameOver() override { StopAllCoroutines(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine SpawnEnemyCo();
  platform::GameObject* CreateEnemy(const platform::Template* kind, platform::Transform* point);
  void Spawned(platform::GameObject* enemy);
  std::string CheckWaves() const;
  // Takes the level's waves and counts the enemies; once, before the battle starts.
  void Prepare();

  std::string dataError_;
  bool prepared_ = false;
  static inline platform::Handle<LevelEnemyManager> instance_;
};

}  // namespace game
