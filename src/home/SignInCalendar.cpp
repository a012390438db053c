/*
 * Turns the stored count, start date and day records into a calendar, and writes sign-ins back.
 * Load settles whether a cycle is running and which cell is today; LookOf then derives each cell's
 * look from that result. SignToday and CatchUp work on a loaded calendar without checking it, so
 * callers load and test first.
 */
#include "home/SignInCalendar.h"

#include <optional>

#include "host/AdShow.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"

namespace game {

namespace {

void ClearCycle(const char* why) {
  for (int i = 0; i < SignInCalendar::kDays; ++i) Keys::CheckInRecord.Set(i, SignInCalendar::kUntouched);
  Keys::CheckDayCount.Set(0);
  Keys::CheckDay.Set("");
  platform::Prefs::Save();
  platform::Log::Info(fmt::format("sign-in: a new seven-day cycle ({})", why));
}

}  // namespace

SignInCalendar SignInCalendar::Load() {
  SignInCalendar c;
  c.count = Keys::CheckDayCount.Get();
  if (c.count > 0) {
    const std::optional<platform::DateTime> first = platform::DateTime::ParseStored(Keys::CheckDay.Get());
    if (!first) {
      ClearCycle("the stored date does not read back");
      c.count = 0;
    } else {
      const int diff = AdShow::AdDayDiff(*first, platform::Clock::Now());
      // With kDays at 7, a difference of 6 is still the last cell, while 7 clears the store and
      // leaves today at 0 with started false.
      if (diff >= kDays) {
        ClearCycle("the last cycle is over");
        c.count = 0;
      } else {
        c.today = diff;
        c.started = true;
      }
    }
  } else {
    c.count = 0;  // a negative count in a damaged store is no cycle either
  }
  for (int i = 0; i < kDays; ++i) {
    const int r = Keys::CheckInRecord.Get(i);
    // A stored value other than pending or signed is read as untouched.
    c.records[i] = (r == kSigned || r == kPending) ? r : kUntouched;
  }
  if (!c.started) {
    // No cycle yet: nothing of an older one may show as signed, so a stale
    // record cannot stop today's sign-in.
    c.records.fill(kUntouched);
  }
  return c;
}

SignInCalendar::Look SignInCalendar::LookOf(int index) const {
  if (index < 0 || index >= kDays) return Look::Future;
  // Signed is tested before today, so today's cell stops offering the sign button once it is
  // signed.
  if (records[index] == kSigned) return Look::Signed;
  if (IsToday(index)) return Look::Today;
  if (started && index < today) return Look::Missed;
  return Look::Future;
}

int SignInCalendar::UntouchedDays() const {
  int n = 0;
  for (int r : records)
    if (r != kSigned) ++n;
  return n;
}

// Needs today within 0 to 6, since it indexes records directly. Without a running cycle today is
// 0, which is how the first sign-in comes to store the start date. The count and started members
// keep their loaded values; load again to see the new state.
void SignInCalendar::SignToday() {
  records[today] = kSigned;
  Keys::CheckDayCount.Set(count + 1);
  if (today == 0) Keys::CheckDay.Set(platform::Clock::Now().ToShortDate());
  StoreRecords();
  platform::Prefs::Save();
}

void SignInCalendar::CatchUp(int index) {
  records[index] = kSigned;
  StoreRecords();
  platform::Prefs::Save();
}

void SignInCalendar::StoreRecords() const {
  for (int i = 0; i < kDays; ++i) Keys::CheckInRecord.Set(i, records[i]);
}

}  // namespace game
