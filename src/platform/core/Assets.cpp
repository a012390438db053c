#include "platform/core/Assets.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef FD_SOURCE_ASSETS
#define FD_SOURCE_ASSETS "assets"
#endif

namespace platform {
namespace {
std::filesystem::path& Override() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

std::filesystem::path Assets::Root() {
  if (const char* env = std::getenv("FD_ASSETS"); env && *env) return env;
  if (!Override().empty()) return Override();
  std::error_code ec;
  if (std::filesystem::is_directory(FD_SOURCE_ASSETS, ec)) return FD_SOURCE_ASSETS;
  return "assets";
}

void Assets::SetRoot(std::filesystem::path root) { Override() = std::move(root); }

std::optional<std::filesystem::path> Assets::Resolve(std::string_view resourcePath,
                                                     std::initializer_list<std::string_view> extensions) {
  if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos || resourcePath.front() == '/')
    return std::nullopt;  // resource paths never leave the assets folder
  const std::filesystem::path root = Root();
  std::string lowered(resourcePath);
  size_t slash = lowered.find('/');
  for (size_t i = 0; i < (slash == std::string::npos ? 0 : slash); ++i)
    lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[i])));
  std::error_code ec;
  const std::string given(resourcePath);
  for (const std::string* candidate : {&given, static_cast<const std::string*>(&lowered)}) {
    std::filesystem::path base = root / *candidate;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (std::string_view ext : extensions) {
      std::filesystem::path p = base;
      p += std::string(ext);
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Assets::ReadText(std::string_view relativePath) {
  if (relativePath.find("..") != std::string_view::npos) return std::nullopt;
  std::ifstream in(Root() / std::string(relativePath), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace platform
