#pragma once
// What the game's commands set up alike: the language, the engine and its
// services, the store, the content, and the screenshot --screenshot asks for.
// Nothing here runs a command or calls one: each command (Commands.h) takes the
// pieces it needs, in its own order, and runs to its end.
#include <cstdint>
#include <optional>
#include <string>

#include "Options.h"
#include "platform/core/Engine.h"
#include "platform/systems/StandardSystems.h"

namespace app {

// --lang, else the device's own language.
void ChooseLanguage(const Options& o);
// --seed, else a fresh one from the clock.
uint64_t ChooseSeed(const Options& o);

// The engine's services, in their frame order. Headless runs get the scripted
// host (or the stand-in's operations for --host-operate) and the script
// commands; a window gets the stand-in host on a PC, the phone's on Android.
platform::StandardSystems InstallServices(platform::Engine& engine, const Options& o);

// The preferences store for this run: in memory for a headless run without
// --data-dir, else the data folder's file (in memory, said once, when the
// folder cannot be used).
void OpenStore(const Options& o);

// One run of the game on one engine: the engine (seed logged), the store, the
// screen shape, the services, the back key and the --script. False when the
// script does not load (its error is logged); the store is closed again then.
struct Session {
  std::optional<platform::Engine> engine;  // in place, as the engine of a run always was
  platform::StandardSystems services;
};
bool OpenSession(const Options& o, Session& session);

// The game's data and templates, registered with the current engine. False,
// with the message on stderr, when a file is bad.
bool RegisterGameContent();
int LevelCount();
// The run's objects and the level to play (--level, 1 by default). False,
// with the message on stderr, when the game has no such level.
bool ChooseBattle(const Options& o);

// The screenshot of --screenshot FILE --at SECONDS, taken once its moment has come.
struct ScreenshotAt {
  std::string path;
  double at = -1;
  bool taken = false;
  bool failed = false;
  // Call after every frame.
  void AfterFrame(platform::RenderSystem* render);
};

}  // namespace app
