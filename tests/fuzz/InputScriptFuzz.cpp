// Feeds the headless runner's input-script reader any text, with the commands
// a headless run registers besides the built-in ones (the clock; the host
// and panel commands need the game's scenes). A script is either refused
// with one message or loaded and run for half a minute of game time.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ClockScriptCommand.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptRunner.h"

namespace {

struct World {
  platform::Engine engine;
  platform::ScriptRunner* runner = nullptr;
  World() {
    platform::Log::SetConsole(false);
    engine.AddSystem<platform::InputSystem>();
    runner = engine.AddSystem<platform::ScriptRunner>();
    platform::ClockScriptCommand::Register();
  }
};

World& TheWorld() {
  // Never destroyed: an engine going at exit would reset statics already torn down.
  static World& world = *new World;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = platform::ScriptRunner::Parse(text, "fuzz", error);
  const bool parsed = commands.has_value();
  if (!parsed && error.empty()) std::abort();  // a refusal says why
  // Scripts that write files (dumps, screenshots) are only read: a fuzzed
  // path could land anywhere.
  bool runnable = parsed;
  if (parsed)
    for (const platform::ScriptCommand& c : *commands) {
      std::string name = c.name;  // command names ignore case
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (name == "dump" || name == "screenshot") runnable = false;
    }
  if (w.runner->LoadText(text, "fuzz") != parsed) std::abort();
  for (int i = 0; i < 120 && runnable && !w.runner->finished(); ++i) w.engine.Step(0.25f);
  w.runner->LoadText("", "fuzz");  // nothing of this script reaches the next
  platform::Clock::UseSystem();
  platform::Log::ClearLines();
  return 0;
}
