#pragma once
// The player's generic progress: run-time flags that live as long as the
// process, and stored values read and written through the preferences store.
// Each stored value is a get/set pair of one name; no setter saves the store
// (the end-of-frame commit or a later save makes it durable).
#include <cstdint>

namespace game {

class GlobalValue {
 public:
  // Run-time state, reset to these values at every application start.
  static inline int levelPlaying = 1;  // the level being played, 1-based
  static inline bool isSound = true;   // battle sound effects toggle
  static inline bool isMusic = true;   // battle music toggle
  static inline bool isFirstOpenMainMenu = true;

  // The older second coin store; a balance of the Wallet, which it goes through.
  static int SavedCoins();
  static void SavedCoins(int coins);
  // Highest level passed; level LevelPass() + 1 is the next open one.
  static int LevelPass();
  static void LevelPass(int level);
  // Stars of one level; the setter overwrites (it does not keep the best).
  static int LevelStar(int level);
  static void LevelStar(int level, int stars);
  // Stored inverted: reads true while the stored value is 0.
  static bool isNewGame();
  static void isNewGame(bool newGame);
  static int ItemPoison();
  static void ItemPoison(int charges);
  static int ItemFreeze();
  static void ItemFreeze(int charges);
  static int ItemLightning();
  static void ItemLightning(int charges);
  static int UpgradeStrongWall();
  static void UpgradeStrongWall(int steps);
  // Fraction of the fortress's base health added on top.
  static float StrongWallExtra();
  static void StrongWallExtra(float fraction);

  // Back to the values of a fresh start (tests and the headless runner).
  static void ResetRunState();
};

}  // namespace game
