#pragma once
// Plays an input script in step with the engine: taps, drags, keys, host
// answers, screenshots and scene dumps at set times. The format is described
// in docs/scripts.md. In short, one command a line:
//
//   # a comment
//   at 3.5 tap 640 360          at 3.5 s after the script starts
//   drag 100 600 900 600 over 0.4
//   wait 1
//   key LeftControl+R
//   host onDone ok              handed to the "host" command handler
//   screenshot shots/home.png
//   dump state.json
//   touch down 1 640 360        fingers by id: touch move 1 X Y, touch up 1 [X Y]
//   app background              the phone's app leaves the screen (foreground, lowmemory)
//
// Coordinates are design pixels of the 1280 x 720 screen, y down from the
// top-left, whatever the real screen size. Times are real (unscaled) seconds,
// so a paused game does not hold a script up.
//
// A script is read whole before it runs: a malformed line gives one message
// naming its line number and what is wrong, and nothing of the script runs.
//
// Add the runner after the InputSystem and before the UISystem, so that what
// it feeds is seen in the same frame by the interface and by game code.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace platform {

// One line of a script, as a command handler sees it.
struct ScriptCommand {
  std::string name;               // "host"
  std::vector<std::string> args;  // split at blanks; "double quotes" keep blanks
  std::string text;               // everything after the name, as written (trimmed)
  int line = 0;                   // 1-based line number in the script
  double at = 0;                  // seconds after the start
  double duration = 0;            // drags last; everything else takes no time
};

class ScriptRunner : public System {
 public:
  using Handler = std::function<void(const ScriptCommand&)>;
  // Checks a line when the script is read; an empty answer accepts it,
  // anything else is the complaint shown for that line.
  using Checker = std::function<std::string(const ScriptCommand&)>;

  // Commands the input layer cannot perform itself ("host", and "screenshot"
  // when the renderer is not the one to take it) are handed to handlers
  // registered by name. Register before loading: a script naming a command
  // nobody handles does not load. Registering a name again replaces it.
  static void RegisterCommand(std::string name, Handler run, Checker check = {});
  // The same for a command that looks at the frame once it is over (the scene
  // dump): it runs in the runner's EndFrame, after everything else the frame did.
  static void RegisterFrameEndCommand(std::string name, Handler run, Checker check = {});
  static void UnregisterCommand(std::string_view name);
  static bool HasCommand(std::string_view name);

  // `tap NAME` aims at an interface element by the tail of its path, found
  // when the tap is due by the locator the interface sets (design pixels);
  // the input layer knows no elements itself.
  using ElementLocator = std::function<std::optional<Vector2>(std::string_view)>;
  static void SetElementLocator(ElementLocator locate);

  // Reads the whole script; false (with one logged error) when a line is
  // malformed, and the runner then holds no script.
  bool LoadFile(const std::string& path);
  bool LoadText(std::string_view text, std::string_view scriptName = "script");
  const std::string& error() const { return error_; }

  // Parses without running: the commands, or nullopt with `error` set.
  static std::optional<std::vector<ScriptCommand>> Parse(std::string_view text, std::string_view scriptName,
                                                          std::string& error);

  bool loaded() const { return !commands_.empty(); }
  bool finished() const { return loaded() && next_ >= commands_.size() && pendingReleases_.empty() && !drag_; }
  // Seconds from the start to the end of the last command.
  double duration() const;
  // Seconds of real time since the script started.
  double elapsed() const;
  // Stops the engine once the last command has run.
  bool quitWhenDone = false;

  void BeginFrame() override;
  void EndFrame() override;
  // Lines go on running while the app is in the background (an "app
  // foreground" brings it back); a screenshot or dump asked for meanwhile is
  // taken at the end of the first frame after the return.
  void WhileInBackground() override { BeginFrame(); }

 private:
  struct Drag {
    Vector2 from, to;
    double start, seconds;
  };
  bool Execute(const ScriptCommand& c);  // false: wait for a later frame
  void Observe(const ScriptCommand& c);  // screenshots and dumps, at the end of the frame

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::string name_;
  std::string error_;
  bool started_ = false;
  double startTime_ = 0;
  std::optional<Drag> drag_;
  struct Finger {
    Vector2 position;     // screen pixels, where it was last put
    long freeFrame = 0;   // first frame it may go down again
  };
  std::map<int, Finger> fingers_;
  long pointerFreeFrame_ = 0;  // first frame a new press may happen
  long keysFreeFrame_ = 0;
  std::vector<int> pendingReleases_;  // key codes to release at the next frame; -1 the pointer
  long releaseFrame_ = 0;
  std::vector<const ScriptCommand*> toObserve_;
  bool restoreRender_ = false;
  bool renderWas_ = false;
};

}  // namespace platform
