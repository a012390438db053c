/*
 * Registers the "clock" script command as two functions: a checker that vets the argument and a
 * handler that acts on it. Both try the argument in the same order, "device", then a step, then a
 * date, so an argument the checker passes is one the handler can apply. The result goes to the
 * shared Clock, and its new reading is logged.
 */
#include "platform/input/ClockScriptCommand.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptRunner.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "+3d", "+90m", "+45s", "-1d" in seconds; nullopt for anything else.
std::optional<int64_t> Step(std::string_view s) {
  // The shortest step is a sign, one digit and a unit. This check also guarantees that `digits`
  // below is not empty.
  if (s.size() < 3 || (s.front() != '+' && s.front() != '-')) return std::nullopt;
  const char unit = s.back();
  const int64_t scale = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
  if (scale == 0) return std::nullopt;
  int64_t n = 0;
  const std::string_view digits = s.substr(1, s.size() - 2);
  // Digits only: the one sign is the first character ("+-1d" is no step).
  if (digits.front() < '0' || digits.front() > '9') return std::nullopt;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // All digits must be consumed, so "+3xd" is no step. The cap is 36500 days in the step's own
  // unit, 876000 for hours, which keeps the product below well inside int64_t.
  if (ec != std::errc() || end != digits.data() + digits.size() || n > 36500LL * 86400 / scale) return std::nullopt;
  return (s.front() == '-' ? -n : n) * scale;
}

}  // namespace

void ClockScriptCommand::Register() {
  ScriptRunner::RegisterCommand(
      "clock",
      [](const ScriptCommand& c) {
        const std::string_view arg = Trim(c.text);
        if (arg == "device") {
          Clock::UseSystem();
        } else if (const std::optional<int64_t> step = Step(arg)) {
          // Pins the present time first, so the step moves a clock that stands still.
          if (!Clock::IsSet()) Clock::Set(Clock::Now());
          Clock::Advance(*step);
        } else if (const std::optional<DateTime> at = DateTime::Parse(arg)) {
          Clock::Set(*at);
        }
        Log::Info(fmt::format("input script: the clock reads {}", Clock::Now().ToText()));
      },
      [](const ScriptCommand& c) -> std::string {
        const std::string_view arg = Trim(c.text);
        if (arg == "device" || Step(arg) || DateTime::Parse(arg)) return {};
        return "clock needs a date (2026-12-23 or 2026-12-23T09:30:00), a step (+3d, +2h, +90m, +45s) or device";
      });
}

}  // namespace platform
