// Feeds every reader of a stored date any text a damaged or old save could
// hold: the date reader itself in both its forms, and the two game readers
// that take a date from the store (the sign-in cycle's first day, the brawn
// refill clock), under a clock at an ordinary day or at either end of the
// calendar. A date read must be a real one that reads back the same; the game
// readers must neither crash nor leave the store out of range.
//
// Input: one byte picks the clock, the rest is the stored text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "home/SignInCalendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progression/BrawnManager.h"
#include "progression/Keys.h"

namespace {

using platform::DateTime;

void CheckDate(const DateTime& d) {
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 ||
      d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
    std::abort();
  const DateTime back = DateTime::FromTicks(d.Ticks());
  if (back.year != d.year || back.month != d.month || back.day != d.day || back.hour != d.hour ||
      back.minute != d.minute || back.second != d.second)
    std::abort();  // also catches a day the month does not have
  const std::optional<DateTime> text = DateTime::Parse(d.ToText());
  const std::optional<DateTime> shortText = DateTime::Parse(d.ToShortDate());
  if (d.year <= 9999 && (!text || *text != d || !shortText || *shortText != d.Date())) std::abort();
  const int weekday = d.DayOfWeek();
  if (weekday < 0 || weekday > 6) std::abort();
  const platform::TimeSpan span = platform::TimeSpan::Between(d, platform::Clock::Now());
  (void)span.Days();
  (void)span.Hours();
  (void)span.TotalDays();
  (void)d.AddDays(7).Ticks();
}

const DateTime kClocks[] = {
    {2026, 6, 15, 12, 30, 0},
    {1, 1, 1, 0, 0, 0},
    {9999, 12, 31, 23, 59, 59},
    {2026, 12, 31, 23, 59, 59},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetConsole(false), true);
  (void)quiet;
  if (size == 0) return 0;
  platform::Clock::Set(kClocks[data[0] % 4]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::optional<DateTime> iso = DateTime::Parse(text);
  const std::optional<DateTime> stored = DateTime::ParseStored(text);
  if (iso && (!stored || *stored != *iso)) std::abort();  // the stored reader takes every ISO text
  if (iso) CheckDate(*iso);
  if (stored) CheckDate(*stored);

  // The sign-in cycle, started on that day, some sign-ins ago.
  platform::Prefs::OpenInMemory();
  game::Keys::CheckDay.Set(text);
  game::Keys::CheckDayCount.Set(1 + (data[0] >> 2) % 6);
  const game::SignInCalendar calendar = game::SignInCalendar::Load();
  if (calendar.started && (!stored || calendar.today >= game::SignInCalendar::kDays)) std::abort();
  for (int i = 0; i < game::SignInCalendar::kDays; ++i) (void)calendar.LookOf(i);
  (void)calendar.UntouchedDays();

  // The brawn refill, last refilled then.
  game::Keys::BrawnsTime.Set(text);
  game::BrawnManager& brawns = game::BrawnManager::Instance();
  const int32_t before = brawns.Brawns();
  (void)brawns.RefillTick();
  const int32_t after = brawns.Brawns();
  if (after < before || (after > before && after > game::BrawnManager::BrawnsMax())) std::abort();
  if (!DateTime::ParseStored(game::Keys::BrawnsTime.Get())) std::abort();  // the clock is readable again

  platform::Prefs::Close();
  platform::Clock::UseSystem();
  platform::Log::ClearLines();
  return 0;
}
