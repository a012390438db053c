#pragma once
// The screen as game code reads it: its size in pixels, the frame rate the
// game asks for and whether the display may dim or sleep. The window keeps the
// size up to date; headless runs use the design resolution unless told
// otherwise.
#include "platform/core/Math.h"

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

  // Design pixels (1280 x 720, y down: what input scripts and scene dumps use)
  // to screen pixels (y up) and back.
  static Vector2 DesignToScreen(Vector2 design);
  static Vector2 ScreenToDesign(Vector2 screen);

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

  // The parts of the screen the phone keeps for itself (a notch, rounded
  // corners, the gesture bar), in screen pixels from each edge. The platform
  // reports them (the Android host; on the desktop the --safe-area option);
  // zero when nothing is reported. Layouts keep their buttons inside them
  // while backgrounds still fill the whole screen. Negative values are taken
  // as 0.
  struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Insets&) const = default;
  };
  static const Insets& safeArea() { return safeArea_; }
  static void SetSafeArea(const Insets& insets);

  // Back to the defaults (the engine's reset).
  static void Reset();

 private:
  // Defined in Screen.cpp, beside the reset that registers with the engine.
  static int width_;
  static int height_;
  static int targetFrameRate_;
  static bool neverSleep_;
  static bool fullScreen_;
  static Insets safeArea_;
};

}  // namespace platform
