/*
 * Gives the stored progress values plain get and set pairs, most of which forward straight to
 * their entry in Keys without checking the range. Saved coins are the exception and go through the
 * Wallet. Nothing here saves the store, so a caller that needs the value durable at once must save
 * it.
 */
#include "progression/GlobalValue.h"

#include <algorithm>

#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace game {

// A balance: it changes through the Wallet, so its listeners hear it and it
// never goes below 0.
int GlobalValue::SavedCoins() { return Wallet::Balance(Currency::SavedCoins); }
// Turns an absolute amount into a Wallet change: from 200, setting 150 spends 50, and setting -5
// aims at 0 and spends 200.
void GlobalValue::SavedCoins(int coins) {
  const int now = SavedCoins();
  const int target = std::max(0, coins);
  if (target > now)
    Wallet::Earn(Currency::SavedCoins, target - now);
  else
    Wallet::Spend(Currency::SavedCoins, now - target);
}
int GlobalValue::LevelPass() { return Keys::LevelReached.Get(); }
void GlobalValue::LevelPass(int level) { Keys::LevelReached.Set(level); }
int GlobalValue::LevelStar(int level) { return Keys::LevelStars.Get(level); }
void GlobalValue::LevelStar(int level, int stars) { Keys::LevelStars.Set(level, stars); }
bool GlobalValue::isNewGame() { return Keys::IsNewGame.Get() == 0; }
void GlobalValue::isNewGame(bool newGame) { Keys::IsNewGame.Set(newGame ? 0 : 1); }
int GlobalValue::ItemPoison() { return Keys::ItemPoison.Get(); }
void GlobalValue::ItemPoison(int charges) { Keys::ItemPoison.Set(charges); }
int GlobalValue::ItemFreeze() { return Keys::ItemFreeze.Get(); }
void GlobalValue::ItemFreeze(int charges) { Keys::ItemFreeze.Set(charges); }
int GlobalValue::ItemLightning() { return Keys::ItemLightning.Get(); }
void GlobalValue::ItemLightning(int charges) { Keys::ItemLightning.Set(charges); }
int GlobalValue::UpgradeStrongWall() { return Keys::UpgradeStrongWall.Get(); }
void GlobalValue::UpgradeStrongWall(int steps) { Keys::UpgradeStrongWall.Set(steps); }
// Kept apart from the upgrade steps: setting one does not update the other, so a caller must write
// both.
float GlobalValue::StrongWallExtra() { return Keys::StrongWallExtra.Get(); }
void GlobalValue::StrongWallExtra(float fraction) { Keys::StrongWallExtra.Set(fraction); }

// Repeats the initial values in the header, so the two must change together. Stored progress is
// untouched.
void GlobalValue::ResetRunState() {
  levelPlaying = 1;
  isSound = true;
  isMusic = true;
  isFirstOpenMainMenu = true;
}

}  // namespace game
