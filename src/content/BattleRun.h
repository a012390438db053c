#pragma once
// One battle played to its end by the stand-in player, headless, in fixed
// 1/60 s frames, and what came of it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace game {

struct BattleReport {
  int level = 0;
  uint64_t seed = 0;
  std::string result;  // "won", "lost" or "timeout"
  int stars = 0;
  float fortressHealth = 0, fortressMax = 0;
  int enemiesTotal = 0, enemiesSpawned = 0, enemiesKilled = 0;
  int coinsEarned = 0, coinsSpent = 0;
  double battleSeconds = 0;  // game time from the start of the battle to its end
  long frames = 0;
  int hires = 0, grenades = 0, flames = 0, boosts = 0;
  // Every frame folds the name, activity and world position of every object of
  // the battle scene into this hash, so two runs that report the same numbers
  // but moved anything differently on the way still differ.
  uint64_t trace = 0;

  // One line of JSON.
  std::string ToJson() const;
};

struct BattleRunOptions {
  int level = 1;
  double maxSeconds = 900;  // a battle still going after this long is a timeout
  bool useThrows = true, useBoosts = true, hireSoldiers = true, aimByHand = true;
  int keepCoins = 0;      // see AutoPlayer
  float spendShare = 1;
  std::function<void()> afterFrame;  // runs after every frame (screenshots)
  // The battle's screens stay on until this much time has run since the start
  // (a screenshot of them), at most a minute past the end.
  double lingerUntil = 0;
};

class BattleRun {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // Loads the battle scene at the level and steps the engine until the battle
  // is won (and its stars are counted), lost, or runs out of time. The content
  // must be registered and the start-up objects made.
  static BattleReport Play(platform::Engine& engine, const BattleRunOptions& options);
};

}  // namespace game
