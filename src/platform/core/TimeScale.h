#pragma once
// The one owner of the time scale. Whatever stops the game asks for a pause
// under its own name (the pause screen, a dialog, the lucky-bag rain, the app
// going to the background...) and lets go of that name when it is done. The
// scale is 0 while any pause is held and the running speed once the last one
// is let go, so one screen closing can never run the game behind another
// that still covers it, whatever order they come and go in.
//
// Nothing else writes Time's scale: its setter is private to this class.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TimeScale {
 public:
  // A pause under `owner`; holding a name already held changes nothing.
  static void Hold(std::string_view owner);
  // Lets go of `owner`'s pause; a name not held changes nothing.
  static void Release(std::string_view owner);
  static bool Held(std::string_view owner);
  // Whether any pause is held.
  static bool Paused() { return !holders_.empty(); }
  // The names holding a pause, oldest first.
  static const std::vector<std::string>& Holders() { return holders_; }

  // The speed the game runs at while nothing pauses it (1 normally; never
  // below 0). Set while paused, it takes effect when the last pause goes.
  static void SetRunning(float scale);
  static float Running() { return running_; }

  // Every pause dropped and back to normal speed: the battle won or lost, a
  // new scene.
  static void ResumeAll();

  // As at start-up (the engine's reset).
  static void Reset();

 private:
  static void Apply();
  static inline std::vector<std::string> holders_;
  static inline float running_ = 1;
};

}  // namespace platform
