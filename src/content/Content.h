#pragma once
// Everything the battle is built from, registered once at start-up: collision
// layers, effect and weapon templates, the enemy, bullet and soldier kinds, the
// thirty levels, and the battle scene.
#include <string>
#include <utility>
#include <vector>

#include "content/LevelData.h"
#include "content/SoldierData.h"
#include "platform/core/Scene.h"

namespace game {

struct BattleContent {
  EnemyKinds kinds;
  LevelSet levels;
  SoldierSet soldiers;
};

// Reads the data from the assets folder and registers templates and scenes.
// False with one message naming the file, the place and the rule broken (also
// logged) when a file is bad; nothing of it is then usable.
bool RegisterContent(std::string& error);
// The same from texts already read (tests); `files` name them in messages.
bool RegisterContentFrom(std::string_view enemiesJson, std::string_view levelsJson, std::string_view soldiersJson,
                         std::string& error);

const BattleContent& LoadedContent();

// The pooled templates of a battle and how many copies of each.
std::vector<std::pair<const platform::Template*, int>> BattlePreloadList();

// The shop's prices that go with the battles' coin drops; the settings object
// carries them.
inline constexpr int kWallStepPrice = 400;
inline constexpr int kBoostItemPrice = 150;

// The application-wide objects the first scene makes (settings, level data),
// made here when the game starts straight into a battle. Idempotent.
void EnsureStartupObjects(bool developerOverlay);

}  // namespace game
