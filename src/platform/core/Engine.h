#pragma once
// The engine: owns the scenes, the component lists, the routine scheduler and
// the services (systems) plugged into the frame. One engine exists at a time;
// tests make a fresh one each. The frame order lives in Engine::Step.
//
// The engine also owns the state its static facades read (Time, Random, Input,
// Screen, the scene and template registries, the media caches): one reset,
// ResetState(), puts all of it back as a fresh process has it, and it runs by
// itself when an engine goes. See docs/architecture.md, "One reset". So an
// engine lives inside main or a test, never in a static that outlives main.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

// A service plugged into the frame loop (physics, animation, rendering, input,
// host delivery, preferences...). Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}    // phase 1: input, host messages
  virtual void AfterFixedStep() {}  // after each FixedUpdate pass
  virtual void AfterUpdate() {}   // after Update, before routines
  virtual void LateFrame() {}     // phase 5, after LateUpdate: tweens, animators
  virtual void Render() {}        // phase 6 (skipped headless unless asked)
  virtual void EndFrame() {}      // phase 7, after destroys and scene loads
  virtual void OnSceneUnloading() {}  // just before a scene's objects go

  // The app's life on a phone (see Engine::RequestBackground).
  virtual void OnEnterBackground() {}  // at the end of the last frame before it leaves the screen
  virtual void OnEnterForeground() {}  // back on the screen, before its first frame
  virtual void OnLowMemory() {}        // free what can be made again
  // Called instead of a frame while the app is in the background: only what
  // must notice its return (the window's events, an input script) runs.
  virtual void WhileInBackground() {}
};

struct EngineOptions {
  bool headless = true;
  uint64_t seed = 1;
  bool devMode = false;  // developer shortcuts that rewrite progress
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // Back to a fresh process: time, random, clock, scene and template
  // registries here in core, then every reset the modules above registered
  // (platform/core/Resets.h). Runs at the end of ~Engine; call it only while no
  // engine exists.
  static void ResetState();

  const EngineOptions& options() const { return options_; }

  // One frame of `dt` real seconds.
  void Step(float dt);
  void RunFor(float seconds, float fps = 60);
  void RunFrames(int frames, float dt = 1.0f / 60);

  // Systems (owned). Get<T>() finds one by type, or null.
  template <class T, class... A>
  T* AddSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // The phone sends the app to the background (the home button, a call) and
  // back. The frame under way finishes as usual (the game hears the lost
  // focus in it and pauses a battle); at its end every system hears
  // OnEnterBackground (sounds stop, the preferences are committed). From then
  // on Step does no frame work at all: no updates, routines, physics, drawing
  // or commits; real time still passes and systems get WhileInBackground.
  // ReturnToForeground lets the next Step be a frame again; it resumes the
  // loop, never a paused battle.
  void RequestBackground();
  void ReturnToForeground();
  bool inBackground() const { return background_ == Away::Gone; }
  // The phone is short of memory: every system hears OnLowMemory at the end
  // of the frame (at once while in the background).
  void RequestLowMemory();

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool renderEnabled = false;  // headless runs render only for screenshots

  size_t componentCount() const;
  size_t routineCount() const;
  size_t objectCount() const;
  // Copies of kept templates handed out again from the park (Templates::KeepForReuse).
  size_t reusedCount() const;
  // Room in the active scene and the frame's lists for this many more
  // objects and components than there are now, so that a battle whose crowd
  // swells and shrinks (bodies lying, kept ones coming back) never grows them
  // in play.
  void ReserveRoom(size_t moreObjects, size_t moreComponents);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  static void ResetTime();

  EngineOptions options_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<System>> systems_;
  bool quitRequested_ = false;
  enum class Away { No, Leaving, Gone };
  Away background_ = Away::No;
  bool lowMemory_ = false;
  void FinishFrameRequests();
};

}  // namespace platform
