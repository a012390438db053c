#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"

namespace platform {
namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() {
  Reset();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::Reset() {
  for (auto& [size, font] : sizes_) TTF_CloseFont(font);
  sizes_.clear();
  path_.clear();
  failed_ = false;
}

bool FontLibrary::EnsureReady() {
  if (failed_) return false;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      Log::Errorf("text: the font library does not start: {}", TTF_GetError());
      failed_ = true;
      return false;
    }
    ttfReady_ = true;
  }
  if (path_.empty()) {
    if (auto bundled = Assets::Resolve("fonts/main", {".ttf", ".ttc", ".otf"}))
      path_ = *bundled;
    else
      path_ = kSystemFont;
  }
  return true;
}

_TTF_Font* FontLibrary::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
  if (!EnsureReady()) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(path_.string().c_str(), pixelSize, 0);
  if (!font) {
    Log::Errorf("text: cannot open the font {}: {}; texts will not show", path_.string(), TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  // Kerning and hinting as the font's makers set them; light hinting keeps
  // small Chinese glyphs from blurring.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  sizes_.emplace(pixelSize, font);
  return font;
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "fonts", [] { FontLibrary::Get().Reset(); });
}  // namespace

}  // namespace platform
