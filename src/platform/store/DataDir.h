#pragma once
// Where an app keeps its own files (the player's saves): the folder the
// platform gives it, through SDL's preference path. On Linux that is
// $XDG_DATA_HOME/<app folder> or ~/.local/share/<app folder>; on Android the
// app's private files folder. The app chooses the folder's name and any folder
// the player names instead (app/DataFolder.h); nothing here knows a game.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DataDir {
 public:
  DataDir() = delete;
  // The platform's folder for `appFolder`, created when missing, without a
  // trailing separator. On Linux a relative or empty XDG_DATA_HOME is ignored,
  // as the XDG rules say (SDL would take it as it is), and a missing HOME is
  // looked up in the user database. Empty, with the reason in `error`, when
  // there is none.
  static std::filesystem::path PrefPath(std::string_view appFolder, std::string* error = nullptr);
  // Where `appFolder` keeps files it can make again (pictures prepared once):
  // $XDG_CACHE_HOME/<app folder> or ~/.cache/<app folder> on Linux (a relative
  // XDG_CACHE_HOME is ignored), a "cache" folder in PrefPath elsewhere. Nothing
  // is made here; empty when there is no such folder.
  static std::filesystem::path CachePath(std::string_view appFolder);
  // Makes `dir` and its parents when missing. False, with the reason in
  // `error`, when it cannot be made or something other than a folder is there.
  static bool Prepare(const std::filesystem::path& dir, std::string* error = nullptr);
};

}  // namespace platform
