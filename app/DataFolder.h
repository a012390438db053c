#pragma once
// Where this game keeps the player's saves: --data-dir, else the environment's
// FORTRESS_DATA_DIR, else the platform's folder for "fortress-defence"
// ($XDG_DATA_HOME/fortress-defence or ~/.local/share/fortress-defence on
// Linux, where saves have always been).
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kDataFolderName = "fortress-defence";
inline constexpr const char* kDataDirVariable = "FORTRESS_DATA_DIR";
inline constexpr const char* kCacheDirVariable = "FORTRESS_CACHE_DIR";

struct DataFolder {
  std::filesystem::path dir;
  std::string problem;  // empty when the folder is there to use
  bool usable() const { return problem.empty(); }
};

// The folder, made when missing; a folder that cannot be made or used comes
// back with the reason in `problem`, and nothing is logged here.
DataFolder ChooseDataFolder(std::string_view dataDirOption);
// The folder named by the option, else by the environment; empty when neither
// names one. Nothing is made (headless runs keep their store in memory unless
// a folder is named; the battle tools only read from it).
std::filesystem::path NamedDataFolder(std::string_view dataDirOption);

// Where pictures rasterised once are kept for later runs: --cache-dir, else
// FORTRESS_CACHE_DIR, else the platform's cache folder for "fortress-defence"
// (~/.cache/fortress-defence on Linux). Made when first written.
std::filesystem::path ChooseCacheFolder(std::string_view cacheDirOption);

}  // namespace app
