#include "platform/core/Assets.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#ifndef FD_SOURCE_ASSETS
// Used when the build defines no path; being relative, it depends on the working directory.
#define FD_SOURCE_ASSETS "assets"
#endif

namespace platform {
namespace {
// Built on first use, so it is ready even when another static's initialiser asks for an asset.
std::filesystem::path& Override() {
  static std::filesystem::path p;
  return p;
}

uint64_t& RootChangeCount() {
  static uint64_t n = 0;
  return n;
}

Assets::Opener& TheOpener() {
  static Assets::Opener o;
  return o;
}

// Closes the stream on every way out. unique_ptr does not call it for null, so a failed open needs
// no special case.
struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, RwCloser>;

std::string Joined(std::string_view relativePath) {
  const std::filesystem::path root = Assets::Root();
  // With no root the name is passed on as it is, which is the form a package expects.
  if (root.empty()) return std::string(relativePath);
  return (root / std::string(relativePath)).string();
}

// Reads to the end. A size the stream reports is only a hint: a folder opened
// as a file on Linux reports an endless size and then fails to read, which is
// how a folder is told from an empty file.
template <class Out>
bool ReadAll(SDL_RWops* rw, Out& out, std::string* error) {
  constexpr size_t kChunk = 64 * 1024;
  const Sint64 reported = SDL_RWsize(rw);
  const bool believable = reported >= 0 && static_cast<uint64_t>(reported) <= Assets::kMaxFileBytes;
  if (believable) out.reserve(static_cast<size_t>(reported));
  for (;;) {
    const size_t at = out.size();
    if (believable && at == static_cast<size_t>(reported)) {
      // All the size promised is in. One byte more tells the end from a file
      // that grew, without growing the buffer: a chunk's room here would
      // double the capacity that the bytes, often kept for the run, hold.
      unsigned char probe = 0;
      SDL_ClearError();
      if (SDL_RWread(rw, &probe, 1, 1) == 0) {
        if (*SDL_GetError() != '\0') {
          if (error) *error = SDL_GetError();
          return false;
        }
        return true;
      }
      out.push_back(static_cast<typename Out::value_type>(probe));
      continue;
    }
    size_t want = kChunk;
    if (believable && at < static_cast<size_t>(reported)) want = static_cast<size_t>(reported) - at;
    out.resize(at + want);
    SDL_ClearError();
    const size_t got = SDL_RWread(rw, out.data() + at, 1, want);
    out.resize(at + got);
    if (got == 0) {
      if (*SDL_GetError() != '\0') {
        if (error) *error = SDL_GetError();
        return false;
      }
      return true;
    }
    if (out.size() > Assets::kMaxFileBytes) {
      if (error) *error = "larger than the largest file the game reads";
      return false;
    }
  }
}

// A name under the root, opened as the package or the opener has it.
Rw OpenAsset(const std::string& relativeName) {
  if (TheOpener()) return Rw(TheOpener()(relativeName));
  return Rw(SDL_RWFromFile(Joined(relativeName).c_str(), "rb"));
}

// `Out` is Bytes or std::string. Takes over the stream and closes it on return; a read that fails
// half way gives nullopt, not the part read so far.
template <class Out>
std::optional<Out> ReadStream(Rw rw, std::string* error) {
  if (!rw) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  Out out;
  if (!ReadAll(rw.get(), out, error)) return std::nullopt;
  return out;
}

// Goes straight to the file, past the opener and the root.
template <class Out>
std::optional<Out> ReadPath(const std::string& path, std::string* error) {
  return ReadStream<Out>(Rw(SDL_RWFromFile(path.c_str(), "rb")), error);
}

// Drops the reason, since a missing candidate is normal during a search.
template <class Out>
std::optional<Out> ReadAsset(const std::string& relativeName) {
  return ReadStream<Out>(OpenAsset(relativeName), nullptr);
}

// The names a resource path may stand for, in the order they are tried.
template <class Try>
bool ForEachCandidate(std::string_view resourcePath, std::initializer_list<std::string_view> extensions, Try&& attempt) {
  if (!Assets::IsSafe(resourcePath)) return false;
  std::string given(resourcePath);
  std::string lowered = given;
  // Only the part before the first slash is lowered; without a slash nothing is. "Sounds/Win" with
  // ".wav" tries Sounds/Win, Sounds/Win.wav, sounds/Win, sounds/Win.wav.
  const size_t slash = lowered.find('/');
  for (size_t i = 0; i < (slash == std::string::npos ? 0 : slash); ++i)
    lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[i])));
  for (const std::string* base : {&given, &lowered}) {
    // The first folder was already in lower case, so a second round would open the same names
    // again.
    if (base == &lowered && lowered == given) break;
    if (attempt(*base)) return true;
    for (std::string_view ext : extensions) {
      std::string name = *base;
      name += ext;
      if (attempt(name)) return true;
    }
  }
  return false;
}
}  // namespace

std::filesystem::path Assets::Root() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("FD_ASSETS"); env && *env) return env;
  if (!Override().empty()) return Override();
#ifdef __ANDROID__
  return {};  // the package's own assets
#else
  // With an error code the check answers false on trouble instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_directory(FD_SOURCE_ASSETS, ec)) return FD_SOURCE_ASSETS;
  return "assets";
#endif
}

void Assets::SetRoot(std::filesystem::path root) {
  Override() = std::move(root);
  // Counts every call, even one that sets the same folder again.
  ++RootChangeCount();
}

uint64_t Assets::RootChanges() { return RootChangeCount(); }

void Assets::SetOpener(Opener opener) { TheOpener() = std::move(opener); }

// Refuses ".." anywhere, so a name like "a..b.png" is refused too. A zero byte is refused because
// the name is passed on as a C string, which would end there and open a different file.
bool Assets::IsSafe(std::string_view p) {
  return !p.empty() && p.front() != '/' && p.front() != '\\' && p.find("..") == std::string_view::npos &&
         p.find('\0') == std::string_view::npos;
}

std::optional<std::string> Assets::Find(std::string_view resourcePath,
                                        std::initializer_list<std::string_view> extensions) {
  std::optional<std::string> found;
  ForEachCandidate(resourcePath, extensions, [&](const std::string& name) {
    Rw rw = OpenAsset(name);
    if (!rw) return false;
    // One byte read, or a clean end: a file. A read error: a folder.
    unsigned char first;
    SDL_ClearError();
    if (SDL_RWread(rw.get(), &first, 1, 1) == 0 && *SDL_GetError() != '\0') return false;
    found = name;
    return true;
  });
  return found;
}

// A candidate that opens but cannot be read, or is too big, is passed over and the next name is
// tried.
std::optional<Assets::File> Assets::Load(std::string_view resourcePath,
                                         std::initializer_list<std::string_view> extensions) {
  std::optional<File> found;
  ForEachCandidate(resourcePath, extensions, [&](const std::string& name) {
    auto bytes = ReadAsset<Bytes>(name);
    if (!bytes) return false;
    found = File{name, std::move(*bytes)};
    return true;
  });
  return found;
}

std::optional<Bytes> Assets::ReadBytes(std::string_view relativePath) {
  if (!IsSafe(relativePath)) return std::nullopt;
  return ReadAsset<Bytes>(std::string(relativePath));
}

std::optional<std::string> Assets::ReadText(std::string_view relativePath) {
  if (!IsSafe(relativePath)) return std::nullopt;
  return ReadAsset<std::string>(std::string(relativePath));
}

std::string Assets::Describe(std::string_view relativePath) { return Joined(relativePath); }

std::optional<std::filesystem::path> Assets::Resolve(std::string_view resourcePath,
                                                     std::initializer_list<std::string_view> extensions) {
  // An opener's names need not exist on disk, so there is no path to give.
  if (TheOpener()) return std::nullopt;
  auto name = Find(resourcePath, extensions);
  if (!name) return std::nullopt;
  return std::filesystem::path(Joined(*name));
}

std::optional<Bytes> ReadFileBytes(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no file named";
    return std::nullopt;
  }
  return ReadPath<Bytes>(path, error);
}

}  // namespace platform
