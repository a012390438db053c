#pragma once
// The designers' battle data: the enemy and bullet kinds (assets/data/enemies.json)
// and the levels with their waves and the battlefield's spawn points
// (assets/data/levels/levels.json). Read once at start-up and checked against
// the limits the spawner relies on; a file that breaks one gives a single
// message naming the file, the place in it and the rule, and nothing of it is
// used. The format is described in docs/content.md.
//
// Order at start-up: name the collision layers and register the effect
// templates, then ParseEnemyKinds + RegisterEnemyKinds, then ParseLevels +
// CreateLevelSetup (LoadAll does the last two steps from the assets folder).
#include <string>
#include <string_view>
#include <vector>

#include "battle/EnemyWave.h"
#include "battle/GameLevelSetup.h"
#include "battle/LevelEnemyManager.h"
#include "enemies/EnemyKindDef.h"
#include "platform/core/Math.h"

namespace game {

struct EnemyKinds {
  std::vector<BulletKindDef> bullets;
  std::vector<EnemyKindDef> enemies;
};

struct LevelEntry {
  int level = 1;
  std::vector<EnemyWave> Waves;
};

struct LevelSet {
  std::vector<platform::Vector2> spawnPoints;  // where enemies appear on the battlefield
  std::vector<LevelEntry> levels;              // entry i holds level i + 1
};

class LevelData {
 public:
  static constexpr std::string_view kEnemiesFile = "data/enemies.json";
  static constexpr std::string_view kLevelsFile = "data/levels/levels.json";
  static constexpr int kMaxEnemiesPerLevel = 10000;

  // `file` only names the text in messages. False, with the message in
  // `error` and `out` untouched, when the text breaks a rule.
  static bool ParseEnemyKinds(std::string_view text, std::string_view file, EnemyKinds& out, std::string& error);
  // Every bullet kind, then every enemy kind, becomes a template under its path.
  static void RegisterEnemyKinds(const EnemyKinds& kinds);

  // Enemy kinds are template paths and must already be registered.
  static bool ParseLevels(std::string_view text, std::string_view file, LevelSet& out, std::string& error);
  // A GameLevelSetup (kept across scene loads) with one LevelWave child per level.
  static GameLevelSetup* CreateLevelSetup(const LevelSet& set);
  // Spawn point objects under the spawner, in the set's order.
  static void PlaceSpawnPoints(LevelEnemyManager& spawner, const std::vector<platform::Vector2>& points);

  // Both files from the assets folder: kinds registered, the level set-up
  // created. False with the message (also logged as an error) on the first bad file.
  static bool LoadAll(std::string& error);
  // The set LoadAll read last (its spawn points are for the battle scene).
  static const LevelSet& Loaded();
};

}  // namespace game
