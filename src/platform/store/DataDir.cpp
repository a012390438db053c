/*
 * Finds the folders for an app's saved data and its cache. PrefPath normally asks SDL, but on
 * desktop Linux it builds the path itself when the environment would lead SDL astray, and Prepare
 * then creates it. CachePath follows the same environment rules on Linux and builds on PrefPath
 * elsewhere.
 */
#include "platform/store/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {
#if defined(__linux__) && !defined(__ANDROID__)
// An unset and an empty variable mean the same.
std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

fs::path Home() {
  if (auto home = Env("HOME"); !home.empty()) return fs::path(home);
  // getpwuid returns storage it owns and may reuse, so the folder is copied into a path at once.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return fs::path(pw->pw_dir);
  std::error_code ec;
  // With an error code this gives an empty path instead of throwing, which is why CachePath checks
  // for one.
  return fs::current_path(ec);
}

// True when SDL's reading of the environment is the XDG one: an absolute
// XDG_DATA_HOME, or none and a HOME to go by.
bool SdlReadsTheEnvironmentRight() {
  // Reads the variable directly because Env would hide the difference: unset falls through to
  // HOME, while set but empty, or relative such as "data", gives false.
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) return xdg[0] == '/';
  return !Env("HOME").empty();
}
#endif
}  // namespace

fs::path DataDir::PrefPath(std::string_view appFolder, std::string* error) {
  const std::string app(appFolder);
  if (app.empty()) {
    if (error) *error = "no folder name";
    return {};
  }
#if defined(__linux__) && !defined(__ANDROID__)
  if (!SdlReadsTheEnvironmentRight()) {
    fs::path dir = Home() / ".local" / "share" / app;
    if (!Prepare(dir, error)) return {};
    return dir;
  }
#endif
  char* got = SDL_GetPrefPath("", app.c_str());
  if (!got) {
    if (error) *error = SDL_GetError();
    return {};
  }
  // Copied before SDL's buffer is freed. Trailing separators are then cut, but a lone "/" stays.
  std::string dir(got);
  SDL_free(got);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return fs::path(dir);
}

fs::path DataDir::CachePath(std::string_view appFolder) {
  if (appFolder.empty()) return {};
#if defined(__linux__) && !defined(__ANDROID__)
  if (auto xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/') return fs::path(xdg) / appFolder;
  fs::path home = Home();
  return home.empty() ? fs::path() : home / ".cache" / appFolder;
#else
  fs::path pref = PrefPath(appFolder);
  return pref.empty() ? fs::path() : pref / "cache";
#endif
}

bool DataDir::Prepare(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also reports no error for a folder that already exists, so success is
  // judged by the error code and the check here, not by its return value.
  if (!ec && fs::is_directory(dir, ec)) return true;
  if (error) *error = ec ? ec.message() : "not a folder";
  return false;
}

}  // namespace platform
