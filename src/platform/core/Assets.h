#pragma once
// Where the game's files live, and the mapping from resource paths to files.
// A resource path such as "Sounds/Win" or "sprites/hud/coin" names a file under
// the assets folder without its extension; the first folder matches in any case
// ("Sounds/Win" finds assets/sounds/Win.ogg).
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Assets {
 public:
  // FD_ASSETS from the environment, else the folder set here, else the source
  // tree's assets folder the program was built from, else ./assets.
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);

  // The file for a resource path: tried as given, then with each extension in
  // turn (".svg", ".png", ...). nullopt when nothing matches.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                      std::initializer_list<std::string_view> extensions = {});
  // Whole text of a file under the root, nullopt when unreadable.
  static std::optional<std::string> ReadText(std::string_view relativePath);
};

}  // namespace platform
