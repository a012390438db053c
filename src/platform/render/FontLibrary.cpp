#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"

// One face resized in place needs SDL_ttf 2.0.18 or later (Debian 12 and the
// Android build carry 2.20.1).
#if !SDL_TTF_VERSION_ATLEAST(2, 0, 18)
#error "SDL_ttf 2.0.18 or later is needed (TTF_SetFontSize)"
#endif

namespace platform {
namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() {
  // Closes the face first, as it may not outlive TTF_Quit.
  Reset();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::Reset() {
  if (face_) TTF_CloseFont(face_);
  face_ = nullptr;
  faceSize_ = faceOutline_ = opens_ = 0;
  bytes_.reset();  // only once no font reads it
  path_.clear();
  // Lets the next Font call try again; ttfReady_ stays, so SDL_ttf is not started twice.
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
  if (!bytes_ && path_.empty()) {
    if (auto bundled = Assets::Load("fonts/main", {".ttf", ".ttc", ".otf"})) {
      path_ = Assets::Describe(bundled->name);
      bytes_ = std::make_unique<const Bytes>(std::move(bundled->bytes));
    } else {
      // The system's font is a file: the face reads it as it needs it, so its
      // 5 MB are not held in memory for the run.
      path_ = kSystemFont;
    }
  }
  return true;
}

_TTF_Font* FontLibrary::Font(int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  outline = std::clamp(outline, 0, pixelSize);
  if (face_) {
    if (faceSize_ != pixelSize) {
      if (TTF_SetFontSize(face_, pixelSize) != 0) {
        Log::Errorf("text: the font {} does not take the size {}: {}", path_, pixelSize, TTF_GetError());
        return nullptr;
      }
      faceSize_ = pixelSize;
    }
    if (faceOutline_ != outline) {
      TTF_SetFontOutline(face_, outline);
      faceOutline_ = outline;
    }
    return face_;
  }
  if (!EnsureReady()) return nullptr;
  // The font closes its stream (freesrc); bytes under it stay with the library.
  SDL_RWops* rw = nullptr;
  const char* why = nullptr;
  if (!bytes_) {
    rw = SDL_RWFromFile(path_.c_str(), "rb");
    if (!rw) why = SDL_GetError();
  } else if (bytes_->size() <= static_cast<size_t>(INT32_MAX)) {
    rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
  } else {
    why = "too big";
  }
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
  if (!font) {
    Log::Errorf("text: cannot open the font {}: {}; texts will not show", path_, rw ? TTF_GetError() : why);
    failed_ = true;
    return nullptr;
  }
  // Kerning and hinting as the font's makers set them; light hinting keeps
  // small Chinese glyphs from blurring.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  face_ = font;
  faceSize_ = pixelSize;
  ++opens_;
  if (outline > 0) {
    TTF_SetFontOutline(face_, outline);
    faceOutline_ = outline;
  }
  return face_;
}

namespace {
// Initialising this constant is what makes the registration run; its value is not read.
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "fonts", [] { FontLibrary::Get().Reset(); });
}  // namespace

}  // namespace platform
