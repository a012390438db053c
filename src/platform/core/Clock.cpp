/*
 * Turns civil date-times into a count of seconds from 0001-01-01 and back, reads and writes their
 * texts, and serves the current time. The arithmetic goes through a day number, so month lengths
 * and leap years are settled in the two civil conversions. Text readers check shape first and
 * calendar range last, giving nullopt on failure. The clock keeps one shared state: while it is
 * set, Now answers from the stored ticks, otherwise from the system's local time.
 */
#include "platform/core/Clock.h"

#include <charconv>
#include <ctime>

#include <spdlog/fmt/fmt.h>

namespace platform {
namespace {
// Howard Hinnant's days-from-civil, shifted so that 0001-01-01 is day 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count with the year before, so a leap day falls at the very end of a
  // counted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0, 1 January 306, 29 February 365.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // 719162 = days 0001-01-01..1970-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z -= 719162;  // back to days since 1970
  z += 719468;
  // Rounds down for negative days too, which keeps doe within 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing. The last term matters on an era's final day: doe
  // 146096 gives 145999 / 365 = 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2) return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : 28;
  // The month must already be 1..12; callers test that earlier in the same condition.
  return days[m - 1];
}

bool ReadInt(std::string_view s, size_t pos, size_t len, int& out) {
  if (pos + len > s.size()) return false;
  // from_chars alone would take a minus sign or stop early at a non-digit, so each character is
  // checked first.
  for (size_t i = pos; i < pos + len; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
  return r.ec == std::errc();
}

// A run of 1 to `most` digits at `at`, moved past; false when there is none.
bool ReadDigits(std::string_view s, size_t& at, size_t most, int& out) {
  size_t end = at;
  while (end < s.size() && end - at < most && s[end] >= '0' && s[end] <= '9') ++end;
  // A run longer than `most` is refused, not cut: "123" with a limit of 2 fails and leaves `at`
  // alone.
  if (end == at || (end < s.size() && s[end] >= '0' && s[end] <= '9')) return false;
  std::from_chars(s.data() + at, s.data() + end, out);
  const size_t digits = end - at;
  at = end;
  return digits > 0;
}

bool Valid(const DateTime& t) {
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
         t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// The culture forms a phone writes for a date ("2026/12/23" in Chinese,
// "12/23/2026" in English), optionally followed by a time ("9:30:00",
// "9:30:00 AM").
std::optional<DateTime> ParseCulture(std::string_view s) {
  DateTime t;
  size_t at = 0;
  int a = 0, b = 0, c = 0;
  const size_t first = at;
  if (!ReadDigits(s, at, 4, a)) return std::nullopt;
  // Four leading digits mean year/month/day; fewer mean month/day/year.
  const bool yearFirst = at - first == 4;
  if (at >= s.size() || s[at++] != '/' || !ReadDigits(s, at, 2, b) || at >= s.size() || s[at++] != '/') return std::nullopt;
  const size_t third = at;
  if (!ReadDigits(s, at, 4, c)) return std::nullopt;
  if (yearFirst) {
    t = {a, b, c, 0, 0, 0};
  } else {
    if (at - third != 4) return std::nullopt;  // the year is written whole
    t = {c, a, b, 0, 0, 0};
  }
  if (at < s.size()) {
    if (s[at++] != ' ') return std::nullopt;
    if (!ReadDigits(s, at, 2, t.hour) || at >= s.size() || s[at++] != ':' || !ReadDigits(s, at, 2, t.minute))
      return std::nullopt;
    // Seconds are optional and stay 0 when left out, but a second colon must have digits after it.
    if (at < s.size() && s[at] == ':' && (++at, !ReadDigits(s, at, 2, t.second))) return std::nullopt;
    if (at < s.size()) {
      const std::string_view half = s.substr(at);
      const bool am = half == " AM" || half == " am", pm = half == " PM" || half == " pm";
      if ((!am && !pm) || t.hour < 1 || t.hour > 12) return std::nullopt;
      // 12 AM becomes 0, 12 PM stays 12 and 9 PM becomes 21.
      t.hour = t.hour % 12 + (pm ? 12 : 0);
    }
  }
  if (!Valid(t)) return std::nullopt;
  return t;
}

struct ClockState {
  bool set = false;
  int64_t ticks = 0;
};
ClockState& CS() {
  static ClockState s;
  return s;
}
}  // namespace

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)); }

int64_t DateTime::Ticks() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::FromTicks(int64_t s) {
  // Rounds down so that the remainder is never negative: -1 gives day -1 and 86399 s, which is
  // 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>((rem / 60) % 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  int64_t n = (DayNumber() + 1) % 7;
  // The remainder is negative for days well before year 1, so it is brought back into 0..6.
  return static_cast<int>(n < 0 ? n + 7 : n);
}

std::string DateTime::ToText() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::string DateTime::ToShortDate() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

std::optional<DateTime> DateTime::Parse(std::string_view s) {
  DateTime t;
  // The length picks the form and also keeps the fixed positions read below inside the text.
  if (s.size() != 10 && s.size() != 19) return std::nullopt;
  if (!ReadInt(s, 0, 4, t.year) || s[4] != '-' || !ReadInt(s, 5, 2, t.month) || s[7] != '-' ||
      !ReadInt(s, 8, 2, t.day))
    return std::nullopt;
  if (s.size() == 19) {
    if ((s[10] != 'T' && s[10] != ' ') || !ReadInt(s, 11, 2, t.hour) || s[13] != ':' ||
        !ReadInt(s, 14, 2, t.minute) || s[16] != ':' || !ReadInt(s, 17, 2, t.second))
      return std::nullopt;
  }
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

std::optional<DateTime> DateTime::ParseStored(std::string_view text) {
  if (std::optional<DateTime> iso = Parse(text)) return iso;
  return ParseCulture(text);
}

DateTime Clock::Now() {
  if (CS().set) return DateTime::FromTicks(CS().ticks);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0; a leap second is held at 59, the highest the
  // parsers accept.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec > 59 ? 59 : local.tm_sec};
}

void Clock::Set(const DateTime& fixed) {
  CS().set = true;
  CS().ticks = fixed.Ticks();
}

void Clock::Advance(int64_t seconds) {
  // Advancing a running device clock first freezes it at the present moment.
  if (!CS().set) Set(Now());
  CS().ticks += seconds;
}

void Clock::UseSystem() { CS().set = false; }
bool Clock::IsSet() { return CS().set; }

}  // namespace platform
