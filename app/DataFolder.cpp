/*
 * Turns a command-line option, an environment variable or the platform's default into a folder
 * path, the first non-empty one winning; only ChooseDataFolder also prepares its pick.
 */
#include "DataFolder.h"

#include <cstdlib>

#include "platform/store/DataDir.h"

namespace app {

std::filesystem::path NamedDataFolder(std::string_view dataDirOption) {
  if (!dataDirOption.empty()) return std::filesystem::path(dataDirOption);
  const char* env = std::getenv(kDataDirVariable);
  // A variable set to an empty string counts as unset.
  return env && *env ? std::filesystem::path(env) : std::filesystem::path();
}

DataFolder ChooseDataFolder(std::string_view dataDirOption) {
  DataFolder f;
  if (!dataDirOption.empty()) {
    f.dir = std::filesystem::path(dataDirOption);
  } else if (const char* env = std::getenv(kDataDirVariable); env && *env) {
    f.dir = env;
  } else {
    f.dir = platform::DataDir::PrefPath(kDataFolderName, &f.problem);
    if (f.dir.empty()) {
      // usable() tests only `problem`, so an empty dir needs a reason here; without one, RunGame's
      // store would open under a bare relative file name.
      if (f.problem.empty()) f.problem = "the system names no folder for it";
      return f;
    }
  }
  platform::DataDir::Prepare(f.dir, &f.problem);
  return f;
}

std::filesystem::path ChooseCacheFolder(std::string_view cacheDirOption) {
  if (!cacheDirOption.empty()) return std::filesystem::path(cacheDirOption);
  if (const char* env = std::getenv(kCacheDirVariable); env && *env) return std::filesystem::path(env);
  return platform::DataDir::CachePath(kDataFolderName);
}

}  // namespace app
