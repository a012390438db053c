#pragma once
// The seven-day sign-in cycle as the store keeps it ("checkDayCount",
// "checkDay", "CheckInRecord0".."CheckInRecord6"), read against the device
// clock. The cycle starts with the first sign-in of a day; `today` is the
// calendar index of today in it.
//
// A cycle ends once its seven days are all behind today: the records, the
// count and the date are cleared and today is day 1 of a new one. (A cycle
// whose seven days are all signed ends the same way, the day after its last
// cell: starting anew on that same day would pay twice on one date.) A stored
// date that does not read back starts a new cycle too. A clock set back before
// the cycle's first day gives a negative `today`: no cell is today, and nothing
// can be signed or caught up until the clock comes back.
#include <array>
#include <cstdint>

namespace game {

class SignInCalendar {
 public:
  static constexpr int kDays = 7;
  // Day states in the store.
  static constexpr int kUntouched = 0;
  static constexpr int kPending = 1;
  static constexpr int kSigned = 2;

  enum class Look : uint8_t {
    Future,  // a day still to come
    Today,   // today, not signed yet: the sign button
    Missed,  // a past day of this cycle that was not signed: caught up by a video
    Signed,
  };

  std::array<int, kDays> records{};
  int count = 0;   // same-day sign-ins of this cycle
  int today = 0;   // calendar index of today; negative when the clock went back
  bool started = false;

  // Reads the store; a cycle that has run out, or whose date does not read
  // back, is cleared in the store right here.
  static SignInCalendar Load();

  Look LookOf(int index) const;
  bool IsToday(int index) const { return index == today && today >= 0 && today < kDays; }
  // Only a missed day: never a signed day, today or a day to come.
  bool CanCatchUp(int index) const { return LookOf(index) == Look::Missed; }
  int UntouchedDays() const;

  // The calendar is the one writer of the cycle's keys. Signing today marks
  // it, counts it and, on the cycle's first day, stores the date the cycle
  // starts from; a catch-up marks only its day. Both save at once. Callers
  // check first (IsToday, CanCatchUp).
  void SignToday();
  void CatchUp(int index);

 private:
  void StoreRecords() const;
};

}  // namespace game
