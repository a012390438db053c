#pragma once
// Frame time as game code reads it. The engine writes these once per frame.
namespace platform {

class Time {
 public:
  // Written only by TimeScale, the one owner of pauses.
  static float timeScale() { return timeScale_; }
  static float deltaTime() { return deltaTime_; }             // scaled
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return static_cast<float>(time_); }  // scaled, since start
  static double timeAsDouble() { return time_; }
  static float realtimeSinceStartup() { return static_cast<float>(realTime_); }
  static double realtimeAsDouble() { return realTime_; }
  static float fixedDeltaTime() { return kFixedStep; }
  static long frameCount() { return frameCount_; }
  static constexpr float kFixedStep = 0.02f;

 private:
  friend class Engine;
  friend class TimeScale;
  static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static inline float timeScale_ = 1;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double realTime_ = 0;
  static inline long frameCount_ = 0;
};

}  // namespace platform
