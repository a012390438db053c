#pragma once
// Where the player's data lives on the desktop: the --data-dir given to the app,
// else $FORTRESS_DATA_DIR, else $XDG_DATA_HOME/fortress-defence, else
// ~/.local/share/fortress-defence. On Android the app passes its files folder.
#include <filesystem>
#include <string_view>

namespace platform {

class DataDir {
 public:
  DataDir() = delete;
  // The folder, created when missing (a failure is logged; opening the store in
  // it will then fall back to memory).
  static std::filesystem::path Resolve(std::string_view overrideDir = {});
};

}  // namespace platform
