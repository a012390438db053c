/*
 * Keeps the level counter as a cached number backed by the preferences store, and switches on one
 * battle layout to match it. The setter writes cache and store together, while InitLevel works
 * from the cache alone and does nothing when the layout list is empty.
 */
#include "progression/LevelManager.h"

#include "common/SceneNames.h"
#include "platform/core/Random.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"

namespace game {

LevelManager::LevelManager() : levelPPName(Keys::HoltLevel.name) {}

LevelManager& LevelManager::Instance() {
  static LevelManager instance;
  return instance;
}

int LevelManager::Level() {
  if (level == 0) level = Keys::HoltLevel.bounds.Hold(platform::Prefs::GetInt(levelPPName, Keys::HoltLevel.absent), Keys::HoltLevel.absent);
  return level;
}

void LevelManager::Level(int value) {
  // Held to the key's range first, so cache and store get the same number: -5 becomes 0 in both.
  level = Keys::HoltLevel.bounds.Hold(value, Keys::HoltLevel.absent);
  platform::Prefs::SetInt(levelPPName, level);
  platform::Prefs::Save();
}

void LevelManager::InitLevel() {
  if (Levels.empty()) return;
  for (auto& layout : Levels)
    if (layout) layout->SetActive(false);
  const int count = static_cast<int>(Levels.size());
  // With 3 layouts, level 3 gives index 2, while level 5 draws an index at random.
  if (level > count)
    currentLevel = platform::Random::Range(0, count);
  else
    currentLevel = level - 1;
  // A counter of 0 or less picks the second layout, as it always has.
  if (currentLevel < 0) currentLevel = 1;
  // ...but never one past the end when there is only one layout.
  if (currentLevel >= count) currentLevel = count - 1;
  if (auto& chosen = Levels[static_cast<size_t>(currentLevel)]) chosen->SetActive(true);
}

void LevelManager::StartLevel() { platform::SceneManager::LoadScene(Scenes::GameScene); }

// Also empties the layout list; the stored counter keeps its value.
void LevelManager::Reset() { *this = LevelManager(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "level manager", [] { LevelManager::Instance().Reset(); });
}  // namespace

}  // namespace game
