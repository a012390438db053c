/*
 * Finds the waves of the level being played by a linear search of levelWaves; the list can also be
 * rebuilt from the child objects.
 */
#include "battle/GameLevelSetup.h"

#include "platform/core/GameObject.h"
#include "progression/GlobalValue.h"

namespace game {

void GameLevelSetup::Awake() {
  instance_ = this;
  platform::DontDestroyOnLoad(gameObject());
}

const std::vector<EnemyWave>* GameLevelSetup::GetLevelWave() const {
  for (const auto& entry : levelWaves)
    if (LevelWave* w = entry.get(); w && w->level == GlobalValue::levelPlaying) return &w->Waves;
  return nullptr;
}

bool GameLevelSetup::isFinalLevel() const { return GlobalValue::levelPlaying == getTotalLevels(); }

void GameLevelSetup::RebuildFromChildren() {
  levelWaves.clear();
  for (platform::Transform* child : transform()->children()) {
    LevelWave* w = child->gameObject()->GetComponent<LevelWave>();
    if (!w) continue;
    levelWaves.emplace_back(w);
    // The entry is already appended, so the new size is its number: the third LevelWave child gets
    // 3, and children without the component use up none.
    w->level = static_cast<int>(levelWaves.size());
    child->gameObject()->name = "Level " + std::to_string(w->level);
  }
}

}  // namespace game
