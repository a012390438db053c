#pragma once
// The game's one font at every pixel size asked for. A bundled font under
// assets/fonts ("fonts/main" with .ttf, .ttc or .otf) wins; otherwise the
// system's WenQuanYi Micro Hei, which covers Chinese and Latin alike. A
// bundled font's bytes are read once (an asset may be inside a package); the
// system font is a file the face reads from as it needs. The font is opened
// once: one face whose
// size (and outline) is changed to what each request asks for. So the face
// handed out is only good at that size until the next request; ask again
// before each use rather than keeping it.
#include <memory>
#include <string>

#include "platform/core/Assets.h"

struct _TTF_Font;

namespace platform {

class FontLibrary {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  static FontLibrary& Get();
  ~FontLibrary();

  // The font at `pixelSize` (clamped to kMinSize..kMaxSize), its glyphs
  // drawn as outlines `outline` pixels wide when asked (0: filled glyphs);
  // null when no font file can be opened (logged once).
  _TTF_Font* Font(int pixelSize, int outline = 0);
  // How many times the font file was opened since the last Reset (one).
  int opens() const { return opens_; }
  // Where the font came from, for messages ("<assets>/fonts/main.ttf" or the system file).
  const std::string& fontPath() const { return path_; }
  // Closes every size; the next request opens the font again (tests that
  // change the assets folder).
  void Reset();

 private:
  FontLibrary() = default;
  bool EnsureReady();

  _TTF_Font* face_ = nullptr;
  int faceSize_ = 0;
  int faceOutline_ = 0;
  int opens_ = 0;
  std::string path_;
  std::unique_ptr<const Bytes> bytes_;  // a bundled font's file, which the face reads; none for the system's
  bool ttfReady_ = false;
  bool failed_ = false;
};

}  // namespace platform
