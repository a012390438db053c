#pragma once
// Where frames go: a resizable window with a hardware renderer (software when
// no hardware renderer can be made), or an offscreen software surface of
// Screen's size for headless screenshots. One display is current at a time;
// the input pump hands it every SDL event first (HandleEvent).
#include <cstdint>
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

struct DisplayOptions {
  std::string title;        // the window's title; the app gives its name
  bool window = false;      // false: offscreen, never opens a window
  bool vsync = true;
  bool fullScreen = false;  // start in full screen (desktop resolution)
  int width = 0;            // window size; 0 takes Screen's size
  int height = 0;
};

// When the next frame is due for a target frame rate. Kept apart from the
// clock so pacing can be checked by stepping time.
class FramePacer {
 public:
  // Seconds to wait at time `now` (seconds) before the next frame; 0 when it
  // is due or fps <= 0. A loop that falls more than a frame behind starts
  // counting afresh instead of rushing to catch up.
  double WaitBefore(double now, int fps);
  void Reset() { next_ = -1; }

 private:
  double next_ = -1;
};

class Display {
 public:
  Display() = default;
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window or the offscreen target. False (and a log line saying
  // why) when neither renderer can be made.
  bool Open(const DisplayOptions& options);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }
  bool windowed() const { return window_ != nullptr; }
  bool software() const { return software_; }
  const std::string& rendererName() const { return rendererName_; }

  // Window events, F11 and Alt+Enter (full-screen toggle) and quit requests;
  // true when the event was used here and should go no further.
  bool HandleEvent(const SDL_Event& event);
  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
  bool fullScreen() const { return fullScreen_; }

  // Start of a drawn frame: follows Screen's settings (size of the offscreen
  // target, full screen, never-sleep) and the window's real size.
  void BeginFrame();
  void Present();
  // Writes the current picture (what has been drawn since the last clear) as
  // PNG, or, for a path ending in ".pam", as an uncompressed RGBA netpbm
  // picture, whose bytes are the pixels themselves (the screen digest hashes
  // them, so no encoder's choices can hide or fake a change).
  bool SavePng(const std::string& path) const;

  // Sleeps until the next frame is due by Screen::targetFrameRate(); the real
  // loop calls it once a frame. Does nothing with vsync pacing (fps <= 0).
  void WaitForNextFrame();
  // While the app is in the background: sleeps until the window has an event
  // or a quarter of a second has passed, so the loop costs nothing meanwhile.
  void WaitWhileAway();

  SDL_Renderer* renderer() const { return renderer_; }
  // Bumped whenever the renderer is made anew: textures of an older one are gone.
  uint32_t generation() const { return generation_; }

  // Called just before the renderer's textures go (renderer closed, made
  // anew, or its device lost), so caches can let go of them in time.
  std::function<void()> beforeRendererGone;

  static Display* Current();

 private:
  bool OpenWindow(const DisplayOptions& options);
  bool OpenOffscreen();
  void ApplyNeverSleep();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  bool software_ = false;
  bool fullScreen_ = false;
  bool vsync_ = true;
  bool videoInit_ = false;
  int neverSleepApplied_ = -1;
  uint32_t generation_ = 0;
  std::string rendererName_;
  FramePacer pacer_;
};

}  // namespace platform
