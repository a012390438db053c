#pragma once
// The player's generic progress: run-time flags that live as long as the
// process, and stored values read and written through the preferences store.
// Each stored value is a get/set pair of one name; no setter saves the store
// (the end-of-frame commit or a later save makes it durable).
#include <cstdint>

namespace game {

class GlobalValue {
 public:
  // Run-time state, reset to these values at every application start
  // (defined in GlobalValue.cpp, beside the game's reset of them).
  static int levelPlaying;  // the level being played, 1-based; 1
  static bool isSound;      // battle sound effects toggle; on
  static bool isMusic;      // battle music toggle; on
  static bool isFirstOpenMainMenu;  // true

  // The older second coin store; a balance of the Wallet, which alone changes it.
  static int SavedCoins();
  // Highest level passed; level LevelPass() + 1 is the next open one.
  static int LevelPass();
  static void LevelPass(int level);
  // Stars of one level; the setter overwrites (it does not keep the best).
  static int LevelStar(int level);
  static void LevelStar(int level, int stars);
  // Stored inverted: reads true while the stored value is 0.
  static bool isNewGame();
  static void isNewGame(bool newGame);
  // Boost arrow charges: the shop adds them (Upgrades), the battle uses them up.
  static int ItemPoison();
  static void ItemPoison(int charges);
  static int ItemFreeze();
  static void ItemFreeze(int charges);
  static int ItemLightning();
  static void ItemLightning(int charges);
  // The wall's upgrades; Upgrades is their one writer.
  static int UpgradeStrongWall();
  // Fraction of the fortress's base health added on top.
  static float StrongWallExtra();

  // Back to the values of a fresh start (tests and the headless runner).
  static void ResetRunState();
};

}  // namespace game
