/*
 * Puts the home rules over Wallet's balances and keeps the refill clock in stored text. Changes to
 * a balance go through Wallet and are then saved; a refused spend returns before the save.
 * RefillTick drives the timed path: Elapsed reads the clock, AddBrawnByTime applies the cap, and
 * the clock restarts.
 */
#include "progression/BrawnManager.h"

#include <algorithm>
#include <optional>

#include "platform/store/Prefs.h"
#include "progression/Keys.h"
#include "progression/LevelManager.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace game {

namespace {
void Save() { platform::Prefs::Save(); }
}  // namespace

BrawnManager& BrawnManager::Instance() {
  static BrawnManager instance;
  return instance;
}

int32_t BrawnManager::Coins() const { return Wallet::Coins(); }

void BrawnManager::AddCoins(int32_t coinsNum) {
  Wallet::Earn(Currency::Coins, coinsNum);
  Save();
}

bool BrawnManager::DelCoins(int32_t coinsNum) {
  if (!Wallet::Spend(Currency::Coins, coinsNum)) return false;
  Save();
  return true;
}

int32_t BrawnManager::Brawns() const { return Wallet::Brawns(); }

void BrawnManager::AddBrawns(int32_t brawnNum) {
  Wallet::Earn(Currency::Brawns, brawnNum);
  Save();
}

int BrawnManager::BrawnsMax() { return Upgrades::Prices().brawns.BrawnsMax; }
int BrawnManager::BrawnsTime() { return Upgrades::Prices().brawns.BrawnsTime; }

bool BrawnManager::SpendBrawn() {
  if (!Wallet::Spend(Currency::Brawns, kPlayCost)) return false;
  Save();
  return true;
}

// With a cap of 5 and 3 held, a grant of 4 adds only 2.
void BrawnManager::AddBrawnByTime(int32_t brawnNum) {
  const int32_t now = Brawns();
  if (brawnNum <= 0 || now >= BrawnsMax()) return;  // brawns given above the cap stay
  AddBrawns(std::min(brawnNum, BrawnsMax() - now));
}

// Reading can write: a missing or unparsable time is replaced and saved, so later calls measure
// from a fixed start.
platform::DateTime BrawnManager::GetBrawnsTime() {
  const std::optional<platform::DateTime> stored = platform::DateTime::ParseStored(Keys::BrawnsTime.Get());
  if (stored) return *stored;
  const platform::DateTime now = platform::Clock::Now();
  Keys::BrawnsTime.Set(now.ToText());
  Save();
  return now;
}

void BrawnManager::ResetBrawnsTime() {
  Keys::BrawnsTime.Set(platform::Clock::Now().ToText());
  Save();
}

platform::TimeSpan BrawnManager::Elapsed() {
  const platform::DateTime since = GetBrawnsTime();
  platform::TimeSpan span = platform::TimeSpan::Between(since, platform::Clock::Now());
  if (span.seconds < 0) {
    ResetBrawnsTime();
    span.seconds = 0;
  }
  return span;
}

platform::TimeSpan BrawnManager::RefillTick() {
  platform::TimeSpan span = Elapsed();
  const int every = BrawnsTime();
  if (every <= 0 || span.seconds <= every) return span;
  // At 300 seconds per brawn, a span of 700 gives 2, and the reset below drops the remaining 100
  // seconds.
  const int64_t n = span.seconds / every;
  // Limiting n to the cap before the cast keeps a very long absence within int32_t.
  AddBrawnByTime(static_cast<int32_t>(std::min<int64_t>(n, BrawnsMax())));
  ResetBrawnsTime();
  return {};
}

bool BrawnManager::FirstRun() {
  if (Keys::FirstHoltValue.Get() != 0) return false;
  LevelManager::Instance().Level(1);
  const int32_t now = Brawns();
  // Adds only the shortfall, so a balance already at or above the cap is untouched.
  if (now < BrawnsMax()) Wallet::Earn(Currency::Brawns, BrawnsMax() - now);
  ResetBrawnsTime();
  // Set after the gifts, because this flag makes later calls return early.
  Keys::FirstHoltValue.Set(1);
  Save();
  return true;
}

}  // namespace game
