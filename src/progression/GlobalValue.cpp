/*
 * Stored values go straight to the entries in Keys, which supply the absent value and hold the
 * range, so nothing stored is cached here. The second coin balance is read through Wallet instead.
 * The four run-time flags are plain statics outside the store, and the game-wide reset puts them
 * back.
 */
#include "progression/GlobalValue.h"

#include "platform/core/Resets.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace game {

int GlobalValue::levelPlaying = 1;
bool GlobalValue::isSound = true;
bool GlobalValue::isMusic = true;
bool GlobalValue::isFirstOpenMainMenu = true;

int GlobalValue::SavedCoins() { return Wallet::Balance(Currency::SavedCoins); }
int GlobalValue::LevelPass() { return Keys::LevelReached.Get(); }
void GlobalValue::LevelPass(int level) { Keys::LevelReached.Set(level); }
int GlobalValue::LevelStar(int level) { return Keys::LevelStars.Get(level); }
void GlobalValue::LevelStar(int level, int stars) { Keys::LevelStars.Set(level, stars); }
bool GlobalValue::isNewGame() { return Keys::IsNewGame.Get() == 0; }
// Stores 0 for true, the same as the key's absent value, so a store never written to counts as a
// new game.
void GlobalValue::isNewGame(bool newGame) { Keys::IsNewGame.Set(newGame ? 0 : 1); }
int GlobalValue::ItemPoison() { return Keys::ItemPoison.Get(); }
void GlobalValue::ItemPoison(int charges) { Keys::ItemPoison.Set(charges); }
int GlobalValue::ItemFreeze() { return Keys::ItemFreeze.Get(); }
void GlobalValue::ItemFreeze(int charges) { Keys::ItemFreeze.Set(charges); }
int GlobalValue::ItemLightning() { return Keys::ItemLightning.Get(); }
void GlobalValue::ItemLightning(int charges) { Keys::ItemLightning.Set(charges); }
int GlobalValue::UpgradeStrongWall() { return Keys::UpgradeStrongWall.Get(); }
float GlobalValue::StrongWallExtra() { return Keys::StrongWallExtra.Get(); }

// These values repeat the definitions above and must change with them; stored progress is left as
// it is.
void GlobalValue::ResetRunState() {
  levelPlaying = 1;
  isSound = true;
  isMusic = true;
  isFirstOpenMainMenu = true;
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "run-time values", &GlobalValue::ResetRunState);
}  // namespace

}  // namespace game
