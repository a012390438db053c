#pragma once
// Drops a random item (a new copy, not pooled) when its enemy is hit or dies.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

class SpawnItemHelper : public platform::Component {
 public:
  bool spawnWhenHit = false;
  bool spawnWhenDie = true;
  float chanceSpawn = 0.5f;  // 0 to 1
  std::vector<const platform::Template*> Items;
  platform::Handle<platform::Transform> spawnPoint;  // this object when unset

  // With probability chanceSpawn, one item chosen uniformly at spawnPoint.
  void Spawn();

 protected:
  void Awake() override;
};

}  // namespace game
