#pragma once
// The screen as game code reads it: its size in pixels, the frame rate the
// game asks for and whether the display may dim or sleep. The window keeps the
// size up to date; headless runs use the design resolution unless told
// otherwise.
namespace platform {

class Screen {
 public:
  static constexpr int kDesignWidth = 1280;  // landscape design resolution
  static constexpr int kDesignHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  // Headless runs and tests set it; the window sets it when it changes size.
  // Sizes below 1 pixel are taken as 1.
  static void SetSize(int w, int h);

  // Frames per second the loop aims at; <= 0 runs as fast as the display
  // allows (vsync). The default is 60.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Keeps the display awake while the game runs (the window applies it).
  static bool neverSleep() { return neverSleep_; }
  static void SetNeverSleep(bool on) { neverSleep_ = on; }

  static bool fullScreen() { return fullScreen_; }
  // Asks the window to enter or leave full screen on its next frame.
  static void SetFullScreen(bool on) { fullScreen_ = on; }

  // Back to the defaults (the engine's reset).
  static void Reset();

 private:
  // Defined in Screen.cpp, beside the reset that registers with the engine.
  static int width_;
  static int height_;
  static int targetFrameRate_;
  static bool neverSleep_;
  static bool fullScreen_;
};

}  // namespace platform
