/*
 * Turns a text script into timed commands and plays them into Input as frames go by. Parse checks
 * the text up front, so Execute can convert arguments without testing them again. BeginFrame lifts
 * what an earlier frame pressed, moves a running drag and then runs the commands that are due; one
 * that cannot run yet stops the queue and is tried again in the next frame. EndFrame handles what
 * needs the finished frame, such as screenshots. Commands in the shared registry are looked up
 * before the built-in ones.
 */
#include "platform/input/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Resets.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

constexpr double kTimeSlack = 1e-6;  // frame times add up in float steps
constexpr double kDefaultDragSeconds = 0.3;
// The limit also keeps ids well inside the range of int, to which Parse and Execute cast them.
constexpr int kMaxFingerId = 1000;

// atFrameEnd chooses the moment: Execute calls `run` at once, or queues the command for Observe at
// the end of the frame.
struct Registered {
  ScriptRunner::Handler run;
  ScriptRunner::Checker check;
  bool atFrameEnd = false;
};

// Built on first use, so a registration made during static initialization finds it ready.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, Registered, std::less<>>& Registry() {
  static std::map<std::string, Registered, std::less<>> registry;
  return registry;
}

ScriptRunner::ElementLocator& Locator() {
  static ScriptRunner::ElementLocator locate;
  return locate;
}

struct Token {
  std::string text;
  // Parse uses it to cut the rest of the line as it was written, quotes included.
  size_t start;  // offset in the line
};

// Dropping \r as well lets scripts with Windows line ends parse the same.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits at blanks; "double quotes" hold blanks in, \" and \\ escape inside them.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Token t{{}, i};
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before anything else is kept, so "a\b" stays three characters long.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        t.text.push_back(c);
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text.push_back(line[i++]);
    }
    // A closing quote ends the token even without a blank after it: "a"b gives two tokens. Quotes
    // inside an unquoted word are ordinary characters. An empty pair of quotes gives an empty
    // token.
    out.push_back(std::move(t));
  }
  return true;
}

std::optional<double> Number(std::string_view s) {
  double v = 0;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
  if (!s.empty() && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  // The whole text must be a number, so "3s" fails, and so do "inf" and "nan", which from_chars
  // would accept.
  if (ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  out.append(s);
  out.push_back('"');
  return out;
}

// Stream formatting drops trailing zeros: 1.5 reads "1.5 s", where std::to_string would give
// 1.500000.
std::string FormatSeconds(double s) {
  std::ostringstream o;
  o << s << " s";
  return o.str();
}

// Checks a design-pixel point given as two arguments starting at `i`.
std::string CheckPoint(const std::vector<std::string>& args, size_t i, Vector2* out) {
  // Callers must have checked that args[i] and args[i + 1] exist. An empty result means the point
  // is good; points on the screen's border are accepted.
  auto x = Number(args[i]);
  if (!x) return "x " + Quoted(args[i]) + " is not a number";
  auto y = Number(args[i + 1]);
  if (!y) return "y " + Quoted(args[i + 1]) + " is not a number";
  if (*x < 0 || *x > Screen::kDesignWidth || *y < 0 || *y > Screen::kDesignHeight) {
    std::ostringstream o;
    o << "point (" << *x << ", " << *y << ") is outside the " << Screen::kDesignWidth << " x "
      << Screen::kDesignHeight << " design screen";
    return o.str();
  }
  if (out) *out = {static_cast<float>(*x), static_cast<float>(*y)};
  return {};
}

// Splits a combination at "+" and returns an empty string when each part names a key. `out` may be
// null for a check alone; otherwise the keys are added from left to right, the order in which
// Execute presses them.
std::string CheckKeys(std::string_view combo, std::vector<KeyCode>* out) {
  if (combo.empty()) return "a key name is missing";
  size_t start = 0;
  while (true) {
    size_t plus = combo.find('+', start);
    std::string_view part = combo.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    auto key = KeyCodeFromName(part);
    if (!key) return "unknown key " + Quoted(part);
    if (out) out->push_back(*key);
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return {};
}

// These commands share the one pointer, so Parse keeps them from overlapping a drag. Fingers of
// "touch" are tracked separately, by id.
bool IsPointerCommand(std::string_view n) {
  return n == "tap" || n == "press" || n == "move" || n == "release" || n == "drag";
}

// The arguments of a built-in command; sets the drag's duration.
std::optional<std::string> CheckBuiltin(ScriptCommand& c) {
  // There are three answers: nullopt for a name that is not built in, an empty string for valid
  // arguments, and any other text as the error.
  const auto& a = c.args;
  const std::string& n = c.name;
  auto count = [&](size_t lo, size_t hi) -> std::string {
    if (a.size() >= lo && a.size() <= hi) return {};
    std::ostringstream o;
    o << n << " takes ";
    if (lo == hi)
      o << lo;
    else
      o << lo << " to " << hi;
    o << (hi == 1 ? " argument" : " arguments") << ", not " << a.size();
    return o.str();
  };
  if (n == "tap" && a.size() == 1) {
    // A lone number is more likely a point with y forgotten than an element's name, so "tap 300"
    // fails here instead of at run time.
    if (Number(a[0])) return std::string("tap takes a point x y or the name of an element");
    return std::string();
  }
  if (n == "tap" || n == "press" || n == "move") {
    if (auto e = count(2, 2); !e.empty()) return e;
    return CheckPoint(a, 0, nullptr);
  }
  if (n == "release") {
    if (a.size() != 0 && a.size() != 2) return std::string("release takes no arguments or a point x y");
    return a.empty() ? std::string() : CheckPoint(a, 0, nullptr);
  }
  if (n == "drag") {
    if (a.size() != 4 && a.size() != 6) return std::string("drag takes x1 y1 x2 y2, then optionally over SECONDS");
    if (auto e = CheckPoint(a, 0, nullptr); !e.empty()) return e;
    if (auto e = CheckPoint(a, 2, nullptr); !e.empty()) return e;
    c.duration = kDefaultDragSeconds;
    if (a.size() == 6) {
      if (a[4] != "over") return "expected \"over\" after the end point, found " + Quoted(a[4]);
      auto s = Number(a[5]);
      // Zero must be refused because BeginFrame divides by the duration.
      if (!s || *s <= 0) return "the drag time " + Quoted(a[5]) + " is not a positive number of seconds";
      c.duration = *s;
    }
    return std::string();
  }
  if (n == "key" || n == "keydown" || n == "keyup") {
    if (auto e = count(1, 1); !e.empty()) return e;
    return CheckKeys(a[0], nullptr);
  }
  if (n == "screenshot") {
    if (auto e = count(1, 1); !e.empty()) return e;
    return std::string();
  }
  if (n == "focus") {
    if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained"))
      return std::string("focus takes \"lost\" or \"gained\"");
    return std::string();
  }
  if (n == "touch") {
    if (a.size() < 2 || (a[0] != "down" && a[0] != "move" && a[0] != "up"))
      return std::string("touch takes down, move or up, then a finger id");
    auto id = Number(a[1]);
    if (!id || *id < 0 || *id > kMaxFingerId || *id != std::floor(*id))
      return "the finger id " + Quoted(a[1]) + " is not a whole number from 0 to " + std::to_string(kMaxFingerId);
    const bool pointOptional = a[0] == "up";
    if (a.size() == 4) return CheckPoint(a, 2, nullptr);
    if (a.size() == 2 && pointOptional) return std::string();
    return "touch " + a[0] + " takes a finger id" + (pointOptional ? " and optionally" : " and") + " a point x y";
  }
  if (n == "app") {
    if (a.size() != 1 || (a[0] != "background" && a[0] != "foreground" && a[0] != "lowmemory"))
      return std::string("app takes \"background\", \"foreground\" or \"lowmemory\"");
    return std::string();
  }
  if (n == "quit") return count(0, 0);
  if (n == "log") return std::string();
  return std::nullopt;  // not a built-in
}

}  // namespace

// A second registration under the same name replaces the first. Since the registry is consulted
// first, a built-in name can be taken over too.
void ScriptRunner::RegisterCommand(std::string name, Handler run, Checker check) {
  Registry()[std::move(name)] = Registered{std::move(run), std::move(check)};
}

void ScriptRunner::RegisterFrameEndCommand(std::string name, Handler run, Checker check) {
  Registry()[std::move(name)] = Registered{std::move(run), std::move(check), true};
}

void ScriptRunner::UnregisterCommand(std::string_view name) {
  auto& r = Registry();
  if (auto it = r.find(name); it != r.end()) r.erase(it);
}

bool ScriptRunner::HasCommand(std::string_view name) { return Registry().contains(name); }

void ScriptRunner::SetElementLocator(ElementLocator locate) { Locator() = std::move(locate); }

// Gives each command its start time and stops at the first error. A line without "at" starts where
// the previous one ends: after "at 1 drag 0 0 9 9 over 0.5" the cursor is 1.5, "wait 0.2" makes it
// 1.7, and a following "tap" runs at 1.7.
std::optional<std::vector<ScriptCommand>> ScriptRunner::Parse(std::string_view text, std::string_view scriptName,
                                                               std::string& error) {
  std::vector<ScriptCommand> out;
  double cursor = 0;       // where a line without "at" runs
  double lastStart = 0;
  double pointerEnd = 0;   // end of the last pointer gesture
  int pointerLine = 0;
  std::map<int, int> fingersDown;  // finger id -> the line that put it down
  int lineNumber = 0;
  auto fail = [&](int line, const std::string& what) {
    std::ostringstream o;
    o << "input script " << scriptName << ", line " << line << ": " << what;
    error = o.str();
    return std::nullopt;
  };

  size_t pos = 0;
  // After the last line pos is set to size() + 1, which ends the loop. A text ending in a newline
  // yields one more, empty line, which is skipped.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNumber;
    std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;

    std::vector<Token> tokens;
    std::string tokenError;
    if (!Tokenize(line, tokens, tokenError)) return fail(lineNumber, tokenError);

    size_t i = 0;
    double at = cursor;
    bool timed = false;
    if (tokens[0].text == "at") {
      if (tokens.size() < 2) return fail(lineNumber, "\"at\" needs a time in seconds");
      auto t = Number(tokens[1].text);
      if (!t || *t < 0) return fail(lineNumber, "the time " + Quoted(tokens[1].text) + " is not a number of seconds");
      // Commands must be in time order because BeginFrame walks them with a single index. The
      // comparison is with the previous command's start, not its end, so a key can be pressed in
      // the middle of a drag.
      if (*t + kTimeSlack < lastStart)
        return fail(lineNumber, "the time " + FormatSeconds(*t) + " is earlier than the line before (" +
                                    FormatSeconds(lastStart) + ")");
      if (tokens.size() < 3) return fail(lineNumber, "a command is missing after the time");
      at = *t;
      timed = true;
      i = 2;
    }
    if (tokens[i].text == "wait") {
      if (timed) return fail(lineNumber, "\"wait\" cannot follow \"at\"");
      if (tokens.size() != 2) return fail(lineNumber, "wait takes one number of seconds");
      auto s = Number(tokens[1].text);
      if (!s || *s < 0) return fail(lineNumber, "the wait " + Quoted(tokens[1].text) + " is not a number of seconds");
      // A wait only moves the cursor; it adds no command.
      cursor += *s;
      continue;
    }

    ScriptCommand c;
    c.line = lineNumber;
    c.at = at;
    c.name = tokens[i].text;
    for (size_t k = i + 1; k < tokens.size(); ++k) c.args.push_back(tokens[k].text);
    // `text` keeps the rest of the line with its quotes and inner blanks, while `args` holds the
    // unquoted tokens.
    if (i + 1 < tokens.size()) c.text = std::string(Trim(line.substr(tokens[i + 1].start)));

    auto& registry = Registry();
    // A registered command without a checker accepts any arguments.
    if (auto it = registry.find(c.name); it != registry.end()) {
      if (it->second.check)
        if (std::string e = it->second.check(c); !e.empty()) return fail(lineNumber, e);
    } else if (auto e = CheckBuiltin(c)) {
      if (!e->empty()) return fail(lineNumber, *e);
    } else {
      return fail(lineNumber, "unknown command " + Quoted(c.name));
    }

    // A drag at 1 s lasting 0.5 s keeps the pointer until 1.5 s: a tap at 1.2 is refused, one at
    // 1.5 is allowed. A registered command that took over the name is exempt, as it need not use
    // the pointer.
    if (IsPointerCommand(c.name) && !registry.contains(c.name)) {
      if (c.at + kTimeSlack < pointerEnd)
        return fail(lineNumber, c.name + " at " + FormatSeconds(c.at) + " starts before the drag of line " +
                                    std::to_string(pointerLine) + " ends (" + FormatSeconds(pointerEnd) + ")");
      if (c.duration > 0) {
        pointerEnd = c.at + c.duration;
        pointerLine = lineNumber;
      }
    }
    // Follows each finger through the script, so a second "down", or a "move" or "up" of a finger
    // that is not down, is reported with its line. The id was checked above, so Number has a
    // value.
    if (c.name == "touch" && !registry.contains(c.name)) {
      const int id = static_cast<int>(*Number(c.args[1]));
      const bool down = fingersDown.contains(id);
      if (c.args[0] == "down" && down)
        return fail(lineNumber, "finger " + std::to_string(id) + " is already down (line " +
                                    std::to_string(fingersDown[id]) + ")");
      if (c.args[0] != "down" && !down) return fail(lineNumber, "finger " + std::to_string(id) + " is not down");
      if (c.args[0] == "down")
        fingersDown[id] = lineNumber;
      else if (c.args[0] == "up")
        fingersDown.erase(id);
    }
    lastStart = c.at;
    cursor = c.at + c.duration;
    out.push_back(std::move(c));
  }
  if (out.empty()) {
    error = "input script " + std::string(scriptName) + " has no commands";
    return std::nullopt;
  }
  return out;
}

bool ScriptRunner::LoadFile(const std::string& path) {
  // Binary mode leaves \r in the text; Trim and Tokenize remove it.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    commands_.clear();
    error_ = "input script " + path + " cannot be read";
    Log::Error(error_);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

bool ScriptRunner::LoadText(std::string_view text, std::string_view scriptName) {
  // The old script's progress is dropped before parsing, so after a failure there are no commands
  // and BeginFrame does nothing.
  commands_.clear();
  next_ = 0;
  drag_.reset();
  pendingReleases_.clear();
  fingers_.clear();
  // Holds pointers into commands_, so it must not outlive the old list.
  toObserve_.clear();
  error_.clear();
  name_ = scriptName;
  auto parsed = Parse(text, scriptName, error_);
  if (!parsed) {
    Log::Error(error_);
    return false;
  }
  commands_ = std::move(*parsed);
  // Script times count from the moment of loading, in real time.
  startTime_ = Time::realtimeAsDouble();
  pointerFreeFrame_ = keysFreeFrame_ = 0;
  Log::Infof("input script {}: {} commands over {:.2f} s", name_, commands_.size(), duration());
  return true;
}

// Takes the maximum because a drag may outlast later commands: a drag at 1 s over 2 s and a key at
// 1.5 s give 3 s.
double ScriptRunner::duration() const {
  double end = 0;
  for (const ScriptCommand& c : commands_) end = std::max(end, c.at + c.duration);
  return end;
}

double ScriptRunner::elapsed() const { return Time::realtimeAsDouble() - startTime_; }

void ScriptRunner::BeginFrame() {
  if (commands_.empty()) return;
  // Makes the events fed below count for this frame instead of the next.
  Input::FrameScope scope;
  const long frame = Time::frameCount();
  const double now = elapsed();

  // What the last frame pressed for a moment goes up now.
  if (!pendingReleases_.empty() && releaseFrame_ <= frame) {
    for (int code : pendingReleases_) {
      // -1 stands for the pointer, other values are key codes.
      if (code < 0) {
        Input::SimulatePointerUp();
        // Keeps a release and the next press in different frames. A tap run in frame 10 goes up in
        // 11, and the pointer can be pressed again from frame 12.
        pointerFreeFrame_ = frame + 1;
      } else {
        Input::SimulateKeyUp(static_cast<KeyCode>(code));
        keysFreeFrame_ = frame + 1;
      }
    }
    pendingReleases_.clear();
  }

  if (drag_) {
    // Progress follows elapsed time, not the number of frames, so a slow frame makes a longer
    // step.
    double t = (now - drag_->start) / drag_->seconds;
    Vector2 p = Mathf::Lerp(drag_->from, drag_->to, static_cast<float>(std::min(1.0, t)));
    if (t + kTimeSlack >= 1) {
      // Ends exactly on the target, whatever the last frame's timing. The release sets the
      // position itself, so no move is sent before it.
      Input::SimulatePointerUp(drag_->to);
      pointerFreeFrame_ = frame + 1;
      drag_.reset();
    } else {
      Input::SimulatePointerMove(p);
    }
  }

  // Several commands may run in one frame. One that returns false also holds back those after it,
  // which keeps the script's order.
  while (next_ < commands_.size() && commands_[next_].at <= now + kTimeSlack) {
    if (!Execute(commands_[next_])) break;
    ++next_;
  }
}

// Returns false only for "not yet", before any input is fed, so the command can be repeated in the
// next frame. Errors at run time return true, letting the script go on.
bool ScriptRunner::Execute(const ScriptCommand& c) {
  const long frame = Time::frameCount();
  auto& registry = Registry();
  if (auto it = registry.find(c.name); it != registry.end()) {
    if (it->second.atFrameEnd)
      toObserve_.push_back(&c);
    else if (it->second.run)
      it->second.run(c);
    return true;
  }
  auto point = [&](size_t i) {
    // Parse has proved these arguments to be numbers, so the results are used without a test.
    Vector2 design{static_cast<float>(*Number(c.args[i])), static_cast<float>(*Number(c.args[i + 1]))};
    return Screen::DesignToScreen(design);
  };
  // Busy covers a running drag, a tap still held, and the frame in which the pointer went up.
  const bool pointerBusy = drag_ || frame < pointerFreeFrame_ ||
                           std::find(pendingReleases_.begin(), pendingReleases_.end(), -1) != pendingReleases_.end();
  const std::string& n = c.name;
  if (n == "tap" || n == "press" || n == "drag") {
    if (pointerBusy) return false;
    Vector2 p;
    if (c.args.size() == 1) {
      // An element is looked up when the tap runs, since it may not exist while the script is
      // parsed. The answer is in design pixels, like the points in a script.
      std::optional<Vector2> at = Locator() ? Locator()(c.args[0]) : std::nullopt;
      if (!at) {
        Log::Errorf("input script {}, line {}: no element {} on screen to tap", name_, c.line, Quoted(c.args[0]));
        return true;
      }
      p = Screen::DesignToScreen(*at);
    } else {
      p = point(0);
    }
    Input::SimulatePointerMove(p);
    Input::SimulatePointerDown(p);
    if (n == "tap") {
      pendingReleases_.push_back(-1);
      releaseFrame_ = frame + 1;
    } else if (n == "drag") {
      // Starts from the current time, not c.at, so a drag that had to wait still lasts its full
      // duration.
      drag_ = Drag{p, point(2), elapsed(), c.duration};
    }
  } else if (n == "move") {
    // A drag that started late may still be running when this is due, so the move waits for it.
    if (drag_) return false;
    Input::SimulatePointerMove(point(0));
  } else if (n == "release") {
    if (drag_) return false;
    if (c.args.empty())
      Input::SimulatePointerUp();
    else
      Input::SimulatePointerUp(point(0));
    pointerFreeFrame_ = frame + 1;
  } else if (n == "key" || n == "keydown" || n == "keyup") {
    bool keysPending = false;
    for (int code : pendingReleases_) keysPending |= code >= 0;
    // Keys wait for one another but not for the pointer. The same "key" twice in a row therefore
    // gives two separate presses.
    if (keysPending || frame < keysFreeFrame_) return false;
    std::vector<KeyCode> keys;
    // Parse has already accepted the names, so the result is not needed; this call only collects
    // the codes.
    CheckKeys(c.args[0], &keys);
    for (KeyCode k : keys) {
      if (n == "keyup") {
        Input::SimulateKeyUp(k);
        keysFreeFrame_ = frame + 1;
      } else {
        Input::SimulateKeyDown(k);
        // All keys of a combination go down in this frame and up in the next; "keydown" leaves
        // them held until a "keyup".
        if (n == "key") {
          pendingReleases_.push_back(static_cast<int>(k));
          releaseFrame_ = frame + 1;
        }
      }
    }
  } else if (n == "screenshot") {
    // The old setting is saved once. A second screenshot in the same frame would otherwise save
    // the `true` set here and leave rendering on.
    if (!restoreRender_) {
      // The picture is drawn in this frame's render phase and written at its end.
      renderWas_ = Engine::Get().renderEnabled;
      Engine::Get().renderEnabled = true;
      restoreRender_ = true;
    }
    toObserve_.push_back(&c);
  } else if (n == "touch") {
    const int id = static_cast<int>(*Number(c.args[1]));
    const std::string& step = c.args[0];
    // An id used before keeps its record, with the last position and the frame from which it may
    // go down again.
    auto [it, fresh] = fingers_.try_emplace(id);
    Finger& finger = it->second;
    (void)fresh;
    if (step == "down") {
      // Like the pointer, a finger lifted goes down again only in a later frame.
      if (frame < finger.freeFrame) return false;
      finger.position = point(2);
      Input::SimulateTouchDown(id, finger.position);
    } else {
      // Without a point, "up" lifts the finger where it last was.
      if (c.args.size() == 4) finger.position = point(2);
      if (step == "move") {
        Input::SimulateTouchMove(id, finger.position);
      } else {
        Input::SimulateTouchUp(id, finger.position);
        finger.freeFrame = frame + 1;
      }
    }
  } else if (n == "focus") {
    if (c.args[0] == "lost")
      Input::SimulateFocusLost();
    else
      Input::SimulateFocusGained();
  } else if (n == "app") {
    if (c.args[0] == "background")
      Input::SimulateAppBackground();
    else if (c.args[0] == "foreground")
      Input::SimulateAppForeground();
    else
      Input::SimulateLowMemory();
  } else if (n == "log") {
    Log::Info("input script: " + c.text);
  } else if (n == "quit") {
    Engine::Get().Quit();
  }
  return true;
}

// The order matters: screenshots are taken before the render setting is put back, and quitting
// comes last so that a final screenshot is still handled.
void ScriptRunner::EndFrame() {
  for (const ScriptCommand* c : toObserve_) Observe(*c);
  toObserve_.clear();
  if (restoreRender_) {
    Engine::Get().renderEnabled = renderWas_;
    restoreRender_ = false;
  }
  if (quitWhenDone && finished()) Engine::Get().Quit();
}

void ScriptRunner::Observe(const ScriptCommand& c) {
  if (c.name != "screenshot") {
    // A registered command that looks at the finished frame. It may have been
    // unregistered since the frame began.
    if (auto it = Registry().find(c.name); it != Registry().end() && it->second.run) it->second.run(c);
    return;
  }
  RenderSystem* render = Engine::Get().GetSystem<RenderSystem>();
  if (!render) {
    Log::Errorf("input script {}, line {}: no renderer to take the screenshot {}", name_, c.line, c.args[0]);
    return;
  }
  // Only a screenshot that succeeds is logged here.
  if (render->Screenshot(c.args[0])) Log::Infof("input script: screenshot {}", c.args[0]);
}

namespace {
// The initializer runs for its side effect. Clearing the registry on an engine reset means each
// new engine starts without the previous one's commands.
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "script commands", [] { Registry().clear(); });
}  // namespace

}  // namespace platform
