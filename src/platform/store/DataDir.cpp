#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
// An unset and an empty variable mean the same.
std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

fs::path Home() {
  if (auto home = Env("HOME"); !home.empty()) return fs::path(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return fs::path(pw->pw_dir);
  return fs::current_path();
}
}  // namespace

fs::path DataDir::Resolve(std::string_view overrideDir) {
  fs::path dir;
  if (!overrideDir.empty())
    dir = overrideDir;
  else if (auto env = Env("FORTRESS_DATA_DIR"); !env.empty())
    dir = env;
  else if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
    dir = fs::path(xdg) / "fortress-defence";  // a relative XDG_DATA_HOME is to be ignored
  else
    dir = Home() / ".local" / "share" / "fortress-defence";

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Errorf("Could not create the data folder {}: {}", dir.string(), ec.message());
  return dir;
}

}  // namespace platform
