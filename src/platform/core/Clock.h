#pragma once
// The device clock and date-time texts. Dates are civil local times; arithmetic
// works on whole seconds of that civil calendar, so a day is always 86 400 s.
// Texts use ISO 8601 ("2026-12-23T18:05:00", short form "2026-12-23"), which
// always reads back; a text that does not parse reads as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Seconds since 0001-01-01T00:00:00 of the civil calendar.
  int64_t Ticks() const;
  static DateTime FromTicks(int64_t seconds);
  // Days since 0001-01-01 (the date part only).
  int64_t DayNumber() const;
  DateTime Date() const { return {year, month, day, 0, 0, 0}; }
  DateTime AddSeconds(int64_t s) const { return FromTicks(Ticks() + s); }
  DateTime AddDays(int64_t d) const { return FromTicks(Ticks() + d * 86400); }
  int DayOfWeek() const;  // 0 = Sunday

  std::string ToText() const;       // 2026-12-23T18:05:00
  std::string ToShortDate() const;  // 2026-12-23
  // Accepts both forms above; anything else (or an impossible date) is nullopt.
  static std::optional<DateTime> Parse(std::string_view text);
  // What a save may hold: the forms above, or a date in the short form a
  // phone's culture writes, year first with slashes ("2026/12/23", Chinese)
  // or month first with the year last ("12/23/2026", English), with or
  // without a time after it ("9:30:00", "9:30:00 PM"). The game writes ISO.
  static std::optional<DateTime> ParseStored(std::string_view text);

  auto operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }
  bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
};

// Time span between two instants in seconds, with the usual read-outs.
struct TimeSpan {
  int64_t seconds = 0;
  static TimeSpan Between(const DateTime& from, const DateTime& to) { return {to.Ticks() - from.Ticks()}; }
  double TotalSeconds() const { return static_cast<double>(seconds); }
  double TotalMinutes() const { return seconds / 60.0; }
  double TotalHours() const { return seconds / 3600.0; }
  double TotalDays() const { return seconds / 86400.0; }
  // Components like a clock shows them (sign carried by each).
  int Days() const { return static_cast<int>(seconds / 86400); }
  int Hours() const { return static_cast<int>((seconds / 3600) % 24); }
  int Minutes() const { return static_cast<int>((seconds / 60) % 60); }
  int Seconds() const { return static_cast<int>(seconds % 60); }
};

class Clock {
 public:
  // The device's local time, or the time a test or script set.
  static DateTime Now();
  static void Set(const DateTime& fixed);   // freezes the clock at `fixed`
  static void Advance(int64_t seconds);     // moves a set clock on
  static void UseSystem();                  // back to the device clock
  static bool IsSet();
};

}  // namespace platform
