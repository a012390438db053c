#pragma once
// The home screen's balances and the brawn refill clock. Coins and brawns live
// in the Wallet (every change goes through it and raises its signal); this
// adds the home rules on top: the first-run gift, the time refill and its
// clock ("BrawnsTime", an ISO 8601 local time, written and read in that one
// form). Every change is saved at once, so a gift is never lost to a crash.
//
// The clock reads the engine's clock service (platform::Clock), which tests
// and scripts may set.
#include <cstdint>

#include "platform/core/Clock.h"

namespace game {

class BrawnManager {
 public:
  // The most brawns the time refill gives, and the seconds per refilled brawn,
  // from the economy data (0 until it is read: no refill).
  static int BrawnsMax();
  static int BrawnsTime();
  static constexpr int kPlayCost = 1;  // brawns a battle costs

  static BrawnManager& Instance();

  int32_t Coins() const;
  void AddCoins(int32_t coinsNum);
  // False, and nothing spent, when the balance is short.
  bool DelCoins(int32_t coinsNum);

  int32_t Brawns() const;
  // Gifts: no upper bound (a reward may go past BrawnsMax).
  void AddBrawns(int32_t brawnNum);
  // One battle's brawn; false, and nothing spent, when none is left.
  bool SpendBrawn();
  // The time refill: up to BrawnsMax, and never lower than the count is now.
  void AddBrawnByTime(int32_t brawnNum);

  // The time of the last refill. An empty or unreadable stored text counts as
  // now, and the clock is written anew from there.
  platform::DateTime GetBrawnsTime();
  // Sets the clock to now.
  void ResetBrawnsTime();
  // The time since the last refill; a negative span (the clock was set back)
  // counts as 0 and resets the clock to now.
  platform::TimeSpan Elapsed();
  // One tick of the refill: every whole BrawnsTime seconds since the clock
  // give a brawn (up to the cap), and the clock starts again from now. Returns
  // the span the clock shows after the tick.
  platform::TimeSpan RefillTick();

  // First run: level 1, a full BrawnsMax of brawns, the clock at now, and
  // "FirstHoltValue" 1. True when it ran; a later start does nothing.
  bool FirstRun();

 private:
  BrawnManager() = default;
};

}  // namespace game
