#pragma once
// Everything the battle is built from, registered once at start-up: collision
// layers, effect and weapon templates, the enemy, bullet and soldier kinds, the
// thirty levels, the shop's prices, and the battle scene.
#include <string>
#include <utility>
#include <vector>

#include "content/LevelData.h"
#include "content/SoldierData.h"
#include "platform/core/Scene.h"
#include "progression/Economy.h"

namespace game {

struct BattleContent {
  EnemyKinds kinds;
  LevelSet levels;
  SoldierSet soldiers;
  Economy economy;  // also handed to Upgrades
};

// Reads the data from the assets folder and registers templates and scenes.
// False with one message naming the file, the place and the rule broken (also
// logged) when a file is bad; nothing of it is then usable.
bool RegisterContent(std::string& error);
// The same from texts already read (tests); `files` name them in messages.
bool RegisterContentFrom(std::string_view enemiesJson, std::string_view levelsJson, std::string_view soldiersJson,
                         std::string_view economyJson, std::string& error);

const BattleContent& LoadedContent();

// The pooled templates of a battle and how many copies of each.
std::vector<std::pair<const platform::Template*, int>> BattlePreloadList();

// The application-wide objects the first scene makes (settings, level data),
// made here when the game starts straight into a battle. Idempotent.
void EnsureStartupObjects(bool developerOverlay);

}  // namespace game
