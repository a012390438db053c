/*
 * Opens the picture the program draws into, either an SDL window with a renderer or a software
 * renderer over a surface in memory, and keeps it in step with Screen. Open starts with Close, and
 * Close also clears up an opening that stopped halfway, so both can run in any state. BeginFrame
 * comes before a frame's drawing, because it applies changed sizes and the full-screen wish and
 * may replace the offscreen renderer. Whatever belongs to a renderer is given up through
 * beforeRendererGone, and generation_ goes up with each successful opening and each device reset.
 * Screenshots are encoded here too, as PAM or PNG.
 */
#include "platform/render/Display.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
// The Display that opened successfully last. It is not owned, and Close clears it only when it
// still points to the one closing.
Display* gCurrent = nullptr;

// Rows of R, G, B, A bytes under the netpbm "P7" header.
bool WritePam(SDL_Surface* shot, const std::string& path) {
  // RGBA32 names the byte order in memory, so the bytes run R, G, B, A on little- and big-endian
  // machines alike.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::Errorf("screenshot {}: the picture cannot be converted ({})", path, SDL_GetError());
    return false;
  }
  bool ok = false;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    ok = std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", rgba->w,
                      rgba->h) > 0;
    const auto* row = static_cast<const unsigned char*>(rgba->pixels);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Rows go out one by one because a surface's pitch may be larger than width * 4, and that
    // padding must not reach the file.
    for (int y = 0; ok && y < rgba->h; ++y, row += rgba->pitch) ok = std::fwrite(row, 1, rowBytes, f) == rowBytes;
    // Buffered bytes may fail to reach the disk only at fclose, so its result counts too. It
    // stands first in the condition so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok) Log::Errorf("screenshot {}: cannot be written", path);
  SDL_FreeSurface(rgba);
  return ok;
}

// A PNG of 8-bit RGBA rows, compressed at zlib's fastest level: a screenshot
// is written in a fifth of the time the image library's default level takes,
// a little larger, the same pixels (every row filtered by its left neighbour,
// which flat art turns into long runs of zeros).
bool WritePng(SDL_Surface* shot, const std::string& path) {
  const int w = shot->w, h = shot->h;
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // Row by row: one row of RGBA and its filtered form, never a copy of the picture.
  std::vector<unsigned char> rgba(rowBytes), line(rowBytes + 1);
  // The whole compressed stream is gathered before the file is opened, since a PNG chunk states
  // its length ahead of its data.
  std::vector<unsigned char> packed;
  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
    Log::Errorf("screenshot {}: the picture cannot be compressed", path);
    return false;
  }
  unsigned char out[1 << 16];
  bool packedOk = true;
  // One pass more than there are rows: the pass at y == h brings no input and only tells deflate
  // to finish the stream.
  for (int y = 0; y <= h && packedOk; ++y) {
    const bool last = y == h;
    if (!last) {
      const auto* in = static_cast<const unsigned char*>(shot->pixels) + static_cast<size_t>(y) * shot->pitch;
      if (SDL_ConvertPixels(w, 1, shot->format->format, in, shot->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                            static_cast<int>(rowBytes)) != 0) {
        packedOk = false;
        break;
      }
      line[0] = 1;  // "Sub": each byte less the same byte of the pixel to its left
      std::memcpy(line.data() + 1, rgba.data(), 4);
      // The difference wraps modulo 256, as PNG's filter expects: a red of 10 followed by 12 gives
      // 2, and a blue of 30 followed by 29 gives 255. The first pixel has no left neighbour and is
      // copied as it is above.
      for (size_t i = 4; i < rowBytes; ++i) line[1 + i] = static_cast<unsigned char>(rgba[i] - rgba[i - 4]);
      z.next_in = line.data();
      z.avail_in = static_cast<uInt>(line.size());
    }
    int status = Z_OK;
    do {
      z.next_out = out;
      z.avail_out = sizeof out;
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      // A full out buffer may mean more output is waiting, so deflate is called again until it
      // leaves room. The last pass goes on until the stream's end is reported.
      packed.insert(packed.end(), out, out + (sizeof out - z.avail_out));
    } while (status == Z_OK && (z.avail_out == 0 || (last && status != Z_STREAM_END)));
    // Z_BUF_ERROR is no failure on a row: when the output filled the buffer exactly, the extra
    // call finds nothing left to do and returns it.
    packedOk = last ? status == Z_STREAM_END : (status == Z_OK || status == Z_BUF_ERROR);
  }
  deflateEnd(&z);
  if (!packedOk) {
    Log::Errorf("screenshot {}: the picture cannot be compressed", path);
    return false;
  }
  // PNG stores its numbers with the highest byte first: 800 becomes 0, 0, 3, 32.
  auto be32 = [](unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
  };
  bool ok = false;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    // Writes one chunk: length, type, data, checksum. The length counts the data alone, while the
    // checksum covers type and data.
    auto chunk = [&](const char* type, const unsigned char* data, size_t size) {
      unsigned char head[8];
      be32(head, static_cast<uint32_t>(size));
      std::memcpy(head + 4, type, 4);
      uLong crc = crc32(0, head + 4, 4);
      // With a null buffer crc32 returns its starting value and would lose the checksum of the
      // type, so the empty IEND chunk skips this call.
      if (size) crc = crc32(crc, data, static_cast<uInt>(size));
      unsigned char tail[4];
      be32(tail, static_cast<uint32_t>(crc));
      return std::fwrite(head, 1, 8, f) == 8 && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
             std::fwrite(tail, 1, 4, f) == 4;
    };
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char ihdr[13];
    be32(ihdr, static_cast<uint32_t>(w));
    be32(ihdr + 4, static_cast<uint32_t>(h));
    ihdr[8] = 8;   // bits a channel
    ihdr[9] = 6;   // RGBA
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filters, one a row
    ihdr[12] = 0;  // not interlaced
    ok = std::fwrite(kSignature, 1, 8, f) == 8 && chunk("IHDR", ihdr, sizeof ihdr) &&
         chunk("IDAT", packed.data(), packed.size()) && chunk("IEND", nullptr, 0);
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok) Log::Errorf("screenshot {}: cannot be written", path);
  return ok;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  // The length test must come first: with a shorter s the subtraction would wrap round and substr
  // would throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

// Returns the seconds to wait before the next frame, keeping next_ on a fixed grid so that errors
// in single waits don't add up. At 50 fps a first call at 10.000 sets next_ to 10.020 and waits 0;
// a call at 10.005 waits 0.015 and moves next_ to 10.040. A frame late by no more than one period
// waits 0 and keeps the grid, so the following ones catch up. An fps of 0 or less means no limit
// and forgets the grid.
double FramePacer::WaitBefore(double now, int fps) {
  if (fps <= 0) {
    next_ = -1;
    return 0;
  }
  const double period = 1.0 / fps;
  if (next_ < 0 || now - next_ > period) {
    // First frame, or more than a frame late: start counting from now.
    next_ = now + period;
    return 0;
  }
  const double wait = std::max(0.0, next_ - now);
  next_ += period;
  return wait;
}

Display* Display::Current() { return gCurrent; }

Display::~Display() { Close(); }

// Sets gCurrent and raises generation_ only after everything has succeeded. On failure Close
// releases whatever was made, so no half-open display stays behind.
bool Display::Open(const DisplayOptions& options) {
  Close();
  vsync_ = options.vsync;
  bool ok = options.window ? OpenWindow(options) : OpenOffscreen();
  if (!ok) {
    Close();
    return false;
  }
  // A new SDL renderer draws plain shapes without blending, so their alpha would have no effect.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
  ++generation_;
  gCurrent = this;
  pacer_.Reset();
  if (window_) {
    int w = 0, h = 0;
    // The size in pixels may differ from the one asked for, through display scaling or the window
    // manager, so Screen takes the renderer's own figure.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
    Log::Infof("display: {} x {} window, {} renderer{}", w, h, rendererName_, software_ ? " (software)" : "");
  }
  return true;
}

bool Display::OpenWindow(const DisplayOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Errorf("display: no video ({})", SDL_GetError());
    return false;
  }
  // Noted at once, so that Close gives the subsystem back even when a later step here fails.
  videoInit_ = true;
  // Without a display server SDL falls back to a video driver that draws
  // nowhere; a window there would run unseen. Only asked for by name is it used.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
      !(asked && std::string_view(asked) == driver)) {
    Log::Errorf("display: no display found (neither X11 nor Wayland answers; SDL offers only '{}')", driver);
    return false;
  }
  // A width or height of 0 or less takes Screen's present value.
  const int w = options.width > 0 ? options.width : Screen::width();
  const int h = options.height > 0 ? options.height : Screen::height();
  fullScreen_ = options.fullScreen;
  // The desktop kind of full screen keeps the monitor's resolution and only stretches the window
  // over it.
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Log::Errorf("display: the window cannot be opened ({})", SDL_GetError());
    return false;
  }
  Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) {
    Log::Warningf("display: no hardware renderer ({}); drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = true;
  }
  if (!renderer_) {
    Log::Errorf("display: no renderer at all ({})", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  // The renderer's own flags have the last word; if they can't be read, the value set above
  // stands.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // BeginFrame compares Screen's wish with fullScreen_ and would switch the window back if the two
  // differed from the start.
  Screen::SetFullScreen(fullScreen_);
  ApplyNeverSleep();
  return true;
}

// The renderer draws straight into surface_, which therefore has to outlive it.
bool Display::OpenOffscreen() {
  // A software renderer on a plain surface needs no video subsystem at all.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Errorf("display: no offscreen picture of {} x {} ({})", Screen::width(), Screen::height(), SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Errorf("display: no offscreen renderer ({})", SDL_GetError());
    return false;
  }
  software_ = true;
  return true;
}

void Display::Close() {
  // The callback runs while the renderer still exists, because destroying it also frees its
  // textures. The surface and the window go after the renderer that draws into them. Each handle
  // is then nulled, which makes a second Close harmless.
  if (renderer_ && beforeRendererGone) beforeRendererGone();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) {
    SDL_EnableScreenSaver();
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
  software_ = false;
  // -1 matches neither 0 nor 1, so the next window applies its setting whatever the last one had.
  neverSleepApplied_ = -1;
  rendererName_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

void Display::ApplyNeverSleep() {
  if (!window_) return;
  int want = Screen::neverSleep() ? 1 : 0;
  if (want == neverSleepApplied_) return;
  neverSleepApplied_ = want;
  // SDL keeps the screen awake by default; give the choice back to the system
  // unless the game asks otherwise.
  if (want)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Display::SetFullScreen(bool on) {
  Screen::SetFullScreen(on);
  if (fullScreen_ == on) return;
  fullScreen_ = on;
  if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warningf("display: full screen {} failed ({})", on ? "on" : "off", SDL_GetError());
  if (window_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
  }
}

// Returns true when the event has been dealt with here, false when others should still look at it.
bool Display::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (Engine::Exists()) Engine::Get().Quit();
      return true;
    case SDL_WINDOWEVENT:
      if (window_ && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Screen::SetSize(w, h);
      }
      // The focus is the input's business (a battle pauses when it goes).
      return e.window.event != SDL_WINDOWEVENT_FOCUS_LOST && e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      const bool toggle = key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
      if (!toggle) return false;
      // Key repeat is ignored, or holding F11 would flip the mode over and over. The release
      // counts as handled along with the press.
      if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullScreen();
      return true;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Textures are gone with the device; they come back from their files.
      if (beforeRendererGone) beforeRendererGone();
      ++generation_;
      return true;
    default: return false;
  }
}

void Display::BeginFrame() {
  if (!renderer_) return;
  if (window_) {
    if (Screen::fullScreen() != fullScreen_) SetFullScreen(Screen::fullScreen());
    ApplyNeverSleep();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A failed query leaves 0 x 0, and Screen then keeps its last size.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
    return;
  }
  // A renderer without a window implies a surface, so surface_ can't be null here.
  if (surface_->w != Screen::width() || surface_->h != Screen::height()) {
    // The offscreen picture follows Screen's size; a new renderer comes with it.
    DisplayOptions again;
    // Open overwrites vsync_ from its options, so the present value is passed back in.
    again.vsync = vsync_;
    Open(again);
  }
}

void Display::Present() {
  // Offscreen there is nothing to show: the pixels are already in surface_.
  if (window_ && renderer_) SDL_RenderPresent(renderer_);
}

// For a window, call this after drawing and before Present, since SDL doesn't promise the back
// buffer's contents afterwards. A name ending in ".pam", in lower case, gives a PAM; any other
// gives a PNG.
bool Display::SavePng(const std::string& path) const {
  if (!renderer_) {
    Log::Errorf("screenshot {}: nothing is drawn yet", path);
    return false;
  }
  SDL_Surface* shot = surface_;
  SDL_Surface* owned = nullptr;
  if (window_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch) != 0) {
      Log::Errorf("screenshot {}: the picture cannot be read ({})", path, SDL_GetError());
      if (owned) SDL_FreeSurface(owned);
      return false;
    }
    shot = owned;
  } else {
    // SDL may still hold queued drawing commands, and without the flush they would be absent from
    // the surface.
    SDL_RenderFlush(renderer_);
  }
  bool ok = false;
  if (EndsWith(path, ".pam")) {
    ok = WritePam(shot, path);
  } else {
    ok = WritePng(shot, path);
  }
  if (owned) SDL_FreeSurface(owned);
  return ok;
}

void Display::WaitWhileAway() {
  // With video running, an event ends the wait early; the null pointer leaves it in the queue for
  // the normal handling.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    SDL_WaitEventTimeout(nullptr, 250);
  else
    SDL_Delay(250);
}

void Display::WaitForNextFrame() {
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double wait = pacer_.WaitBefore(now, Screen::targetFrameRate());
  // SDL_Delay takes whole milliseconds, so 0.0155 s becomes 15 ms. Waits of up to a millisecond
  // are skipped.
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

}  // namespace platform
