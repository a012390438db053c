#pragma once
// Where the game's files live, and how they are read. Every file the game
// ships is read whole, as bytes, through SDL's RWops: on a desktop that opens
// a file under the assets folder; inside an Android package it reads the
// package's assets by their relative path, where nothing is a file on disk.
// So nothing here asks the file system whether a file exists: a name is found
// by opening it.
//
// A resource path such as "Sounds/Win" or "sprites/hud/coin" names a file under
// the assets folder without its extension; the first folder matches in any case
// ("Sounds/Win" finds sounds/Win.wav). Paths never leave the assets folder:
// "..", a leading "/" or "\", and empty paths are refused.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace platform {

// A file's whole contents.
using Bytes = std::vector<unsigned char>;

class Assets {
 public:
  // The largest file read whole; bigger ones are refused (an asset that size is a mistake).
  static constexpr size_t kMaxFileBytes = size_t{256} << 20;

  // FD_ASSETS from the environment, else the folder set here, else the source
  // tree's assets folder the program was built from, else ./assets. Inside an
  // Android package: empty, names are the package's asset names.
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);
  // How many times SetRoot has been called: with FD_ASSETS unchanged, Root()
  // answers as before while this stays the same (caches keyed by the root
  // check it instead of asking Root() again).
  static uint64_t RootChanges();

  // How a name under the root is opened: by default SDL_RWFromFile on
  // Root()/name, which inside an Android package reads the package's asset of
  // that name. An opener serves the names itself instead (tests serve them from
  // memory, as a package would): it gets the name under the root and returns a
  // stream the reader closes, or null when there is no such file. Every read
  // and look-up of the assets goes through it; files outside the assets
  // (ReadFileBytes) do not. An empty opener puts the files back.
  using Opener = std::function<SDL_RWops*(const std::string& relativeName)>;
  static void SetOpener(Opener opener);

  // The name under the root of the file a resource path names: tried as given,
  // then with each extension in turn (".svg", ".png", ...), then the same with
  // the first folder in lower case. nullopt when nothing matches.
  static std::optional<std::string> Find(std::string_view resourcePath,
                                         std::initializer_list<std::string_view> extensions = {});

  // A file found as Find() finds it, read in the same open.
  struct File {
    std::string name;  // under the root, with its extension
    Bytes bytes;
  };
  static std::optional<File> Load(std::string_view resourcePath, std::initializer_list<std::string_view> extensions = {});

  // Whole contents of a file under the root ("host/privacy.txt"), nullopt when
  // it is missing, unreadable, too big or outside the root.
  static std::optional<Bytes> ReadBytes(std::string_view relativePath);
  static std::optional<std::string> ReadText(std::string_view relativePath);

  // Where a name under the root is, for messages: "<root>/sounds/Win.wav".
  static std::string Describe(std::string_view relativePath);
  // The desktop file of a resource path (Root() / Find()), for code that still
  // opens files itself; inside a package, or with an opener, there is no such file.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                      std::initializer_list<std::string_view> extensions = {});
  // A relative path that stays inside the root.
  static bool IsSafe(std::string_view relativePath);
};

// Whole contents of a file outside the assets (a system font, a file the user
// named), read the same way; nullopt with the reason in `error` when given.
std::optional<Bytes> ReadFileBytes(const std::string& path, std::string* error = nullptr);

}  // namespace platform
