/*
 * Makes one random drop for its owner, at spawnPoint or, if that is unset or gone, at the owner
 * itself.
 */
#include "enemies/SpawnItemHelper.h"

#include "platform/core/Random.h"

namespace game {

void SpawnItemHelper::Awake() {
  if (!spawnPoint) spawnPoint = transform();
}

void SpawnItemHelper::Spawn() {
  if (Items.empty()) return;
  // With >=, a chanceSpawn of 0 never drops, even on a roll of 0.
  if (platform::Random::Value() >= chanceSpawn) return;
  const platform::Template* item = Items[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(Items.size())))];
  platform::Transform* at = spawnPoint ? spawnPoint.get() : transform();
  platform::Instantiate(item, at->position(), 0);
}

}  // namespace game
