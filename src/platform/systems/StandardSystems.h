#pragma once
// The engine's services, added in the one order they run in within every phase
// of a frame. The game, the headless runner, the game's test fixtures and the
// benchmarks all build their engines through here, so the order is written
// down once:
//
//   input        reads SDL events in a window (the display hears each first)
//   host         delivers the host's answers to their receivers
//   pictures     hands over downloaded pictures (libcurl on a worker thread)
//   script       the input-script runner, after the events it may add to
//   ui           pointer events, after input
//   physics      syncs colliders at the start of the frame and after each fixed step
//   animation    animators, tweens and particles in the late phase
//   audio        a recorder when headless, the mixer in a window
//   render       the world sorted, then the interface overlays
//   prefs        last: commits what the frame wrote
//
// A run may leave services out (a test that needs only some); those present
// keep this order.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/host/HostChannel.h"
#include "platform/render/Display.h"

namespace platform {

class AnimationSystem;
class AudioSystem;
class HostSystem;
class InputSystem;
class PictureDownloader;
class PhysicsSystem;
class PrefsSystem;
class RenderSystem;
class ScriptRunner;
class UISystem;

struct StandardSystemsOptions {
  bool input = true;
  std::unique_ptr<HostChannel> host;  // none: no host service
  bool pictures = true;
  bool script = true;
  bool ui = true;
  bool physics = true;
  bool animation = true;
  bool audio = true;
  std::unique_ptr<AudioDevice> audioDevice;  // none: the recorder headless, the mixer in a window
  bool render = true;
  DisplayOptions display;
  bool prefs = true;

  // Every service off: a test turns on the ones it needs.
  static StandardSystemsOptions None();
};

// What was added; null for a service left out.
struct StandardSystems {
  InputSystem* input = nullptr;
  HostSystem* host = nullptr;
  PictureDownloader* pictures = nullptr;
  ScriptRunner* script = nullptr;
  UISystem* ui = nullptr;
  PhysicsSystem* physics = nullptr;
  AnimationSystem* animation = nullptr;
  AudioSystem* audio = nullptr;
  RenderSystem* render = nullptr;
  PrefsSystem* prefs = nullptr;
};

StandardSystems AddStandardSystems(Engine& engine, StandardSystemsOptions options = {});

}  // namespace platform
