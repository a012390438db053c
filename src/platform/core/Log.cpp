/*
 * Folds each message to a single line, stores it in a bounded ring and then hands it to spdlog if
 * the console is on and the level is high enough. The ring is filled before the console settings
 * are consulted, so lines that were never printed can still be read back. Readers copy or search
 * the ring under the mutex that writers hold while adding to it.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>  // a phone has no console: lines go to logcat
#endif
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace platform::Log {
namespace {
constexpr size_t kRingSize = 4000;

struct State {
  std::mutex mutex;  // lines may come from the SQLite or curl threads' callbacks
  std::deque<LogLine> ring;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Info;
  std::shared_ptr<spdlog::logger> logger;
};

State& S() {
  static State s;
  return s;
}

spdlog::logger& Logger() {
  State& s = S();
  if (!s.logger) {
#ifdef __ANDROID__
    s.logger = spdlog::android_logger_mt("game", "game");
#else
    s.logger = spdlog::stderr_color_mt("game");
#endif
    s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // spdlog's own default level is info, which would drop debug lines that consoleLevel lets
    // through.
    s.logger->set_level(spdlog::level::debug);
  }
  return *s.logger;
}

// A log line is one line: text that brings line breaks (a library's report,
// a file's contents) has each run of them folded into "; ".
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool gap = false;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      // Breaks before any text leave no separator: "\none \r\ntwo\n" becomes "one; two".
      gap = !out.empty();
      continue;
    }
    if (gap) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      out += "; ";
      gap = false;
    }
    out += c;
  }
  if (gap)
    while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
}  // namespace

void Write(LogLevel level, std::string_view text) {
  State& s = S();
  // Declared outside the if because text may view it until the function ends.
  std::string folded;
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    folded = OneLine(text);
    text = folded;
  }
  bool toConsole;
  {
    std::lock_guard lock(s.mutex);
    s.ring.push_back({level, std::string(text)});
    // The 4001st line pushes out the oldest.
    if (s.ring.size() > kRingSize) s.ring.pop_front();
    toConsole = s.console && level >= s.consoleLevel;
  }
  if (!toConsole) return;
  switch (level) {
    // The text goes in as an argument, so braces in it are not read as format fields.
    case LogLevel::Debug: Logger().debug("{}", text); break;
    case LogLevel::Info: Logger().info("{}", text); break;
    case LogLevel::Warning: Logger().warn("{}", text); break;
    case LogLevel::Error: Logger().error("{}", text); break;
  }
}

std::vector<LogLine> Lines() {
  std::lock_guard lock(S().mutex);
  return {S().ring.begin(), S().ring.end()};
}

// Takes no lock here: Count locks the mutex, and a std::mutex must not be locked twice by one
// thread.
bool Contains(std::string_view needle) { return Count(needle) > 0; }

size_t Count(std::string_view needle) {
  std::lock_guard lock(S().mutex);
  size_t n = 0;
  for (const auto& l : S().ring)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

void ClearLines() {
  std::lock_guard lock(S().mutex);
  S().ring.clear();
}

void SetConsole(bool on) {
  std::lock_guard lock(S().mutex);
  S().console = on;
}

bool ConsoleEnabled() {
  std::lock_guard lock(S().mutex);
  return S().console;
}

// With Warning as the minimum, Info lines still reach the ring but not the console.
void SetConsoleLevel(LogLevel minimum) {
  std::lock_guard lock(S().mutex);
  S().consoleLevel = minimum;
}

}  // namespace platform::Log
