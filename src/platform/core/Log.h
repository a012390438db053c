#pragma once
// The engine's log. Lines go to the console (through spdlog) and into a small
// in-memory ring so tests and the headless runner can read what was said.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view t) { Write(LogLevel::Debug, t); }
inline void Info(std::string_view t) { Write(LogLevel::Info, t); }
inline void Warning(std::string_view t) { Write(LogLevel::Warning, t); }
inline void Error(std::string_view t) { Write(LogLevel::Error, t); }

template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

// The last lines written (oldest first), and whether any line contains `needle`.
std::vector<LogLine> Lines();
bool Contains(std::string_view needle);
size_t Count(std::string_view needle);
void ClearLines();
// Console output: off keeps tests and benchmarks quiet; the ring keeps filling.
void SetConsole(bool on);
bool ConsoleEnabled();
void SetConsoleLevel(LogLevel minimum);
}  // namespace Log

}  // namespace platform
