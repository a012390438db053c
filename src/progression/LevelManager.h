#pragma once
// The stored level counter and the optional per-level layouts of the battle
// scene. One instance, made on first use and kept for the application's life.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace game {

class LevelManager {
 public:
  static LevelManager& Instance();

  // Level layouts of the battle scene, one per level; none in the current game.
  std::vector<platform::Handle<platform::GameObject>> Levels;
  int currentLevel = 1;
  int level = 1;  // cache of the stored counter
  std::string levelPPName;

  // The cached counter; read from the store only while the cache is 0.
  int Level();
  // Caches, stores and saves.
  void Level(int value);
  // Switches on the layout of the cached level, a random one past the last.
  void InitLevel();
  void StartLevel();
  // Back to the values of a fresh start (the game's reset).
  void Reset();

 private:
  LevelManager();
};

}  // namespace game
