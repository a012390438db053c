/*
 * Turns the JSON text of an animator controller into an AnimatorController whose names have been
 * resolved to vector indices, and keeps the results in a process-wide cache. Load looks in the
 * cache, reads the file and hands the text to Parse; Parse lets ControllerParser fill the object,
 * then IndexConditions records which parameter changes can affect a transition. The parser works
 * in dependency order, since a state needs its clip and a condition its parameter. ChangeMatters
 * and the Find methods then answer queries from those tables, and FirstWarning keeps a
 * per-controller list of what has been reported.
 */
#include "platform/anim/AnimatorController.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/DataReader.h"
#include "platform/core/Resets.h"

namespace platform {

using data::Value;

// Fills the controller it refers to in place, so after a failure the object is left half built and
// Parse drops it. It is a friend of AnimatorController and writes the private vectors directly.
struct ControllerParser {
  AnimatorController& c;

  // The order matters: States looks up clips and parameters, the entry and the transitions look up
  // states, conditions look up parameters, and Unanimated needs the bindings of all clips. A
  // section moved ahead of one it depends on would reject valid names.
  void Run(const Value& root) {
    root.Keys({"parameters", "clips", "states", "transitions", "entry"});
    if (auto v = root.Find("parameters")) Parameters(*v);
    if (auto v = root.Find("clips")) Clips(*v);
    States(root.Get("states"));
    // Without an entry the first state listed is used. Index 0 is valid here because States
    // refuses an empty list.
    c.entry_ = 0;
    if (auto v = root.Find("entry")) {
      std::string name = v->Text();
      c.entry_ = c.FindState(name);
      if (c.entry_ < 0) v->Fail(fmt::format("no state is named {}", data::Quote(name)));
    }
    if (auto v = root.Find("transitions")) Transitions(*v);
    Unanimated();
  }

  void Parameters(const Value& list) {
    list.List();
    for (size_t i = 0; i < list.Size(); ++i) {
      const Value p = list.Item(i).Keys({"name", "type", "default"});
      AnimatorParameter param;
      param.name = Name(p);
      // The new parameter is appended only at the end of the loop, so this lookup sees just the
      // earlier ones. The same pattern guards clip and state names, which keeps each name tied to
      // one index.
      if (c.FindParameter(param.name) >= 0)
        p.Fail(fmt::format("a second parameter named {}", data::Quote(param.name)));
      const Value type = p.Get("type");
      const std::string t = type.Text();
      const std::optional<Value> def = p.Find("default");
      if (t == "float") {
        param.type = AnimatorParameterType::Float;
        if (def) param.defaultFloat = def->Float();
      } else if (t == "int") {
        param.type = AnimatorParameterType::Int;
        if (def) param.defaultInt = def->Int(data::kAnyInt);
      } else if (t == "bool") {
        param.type = AnimatorParameterType::Bool;
        if (def) param.defaultBool = def->Bool();
      } else if (t == "trigger") {
        param.type = AnimatorParameterType::Trigger;
        if (def) def->Fail("a trigger has no default");
      } else {
        type.Fail(fmt::format("{} is not a parameter type (float, int, bool, trigger)", data::Quote(t)));
      }
      c.parameters_.push_back(std::move(param));
    }
  }

  // Parameters, clips, events and states all take their name through here, so none of them can
  // have an empty one.
  static std::string Name(const Value& object) {
    const Value v = object.Get("name");
    std::string name = v.Text();
    if (name.empty()) v.Fail("the name is empty");
    return name;
  }

  void Clips(const Value& list) {
    list.List();
    for (size_t i = 0; i < list.Size(); ++i) {
      const Value j = list.Item(i).Keys({"name", "length", "loop", "tracks", "events"});
      AnimationClip clip;
      clip.name = Name(j);
      if (c.FindClip(clip.name) >= 0) j.Fail(fmt::format("a second clip named {}", data::Quote(clip.name)));
      // Read before tracks and events, because both use the length as the upper limit for their
      // times.
      clip.length = j.Get("length").Float(data::kNotNegative);
      clip.loop = j.Bool("loop", false);
      if (auto tracks = j.Find("tracks")) {
        tracks->List();
        // Track receives the unfinished clip, which at that moment holds only the earlier tracks,
        // and uses it to spot duplicates.
        for (size_t k = 0; k < tracks->Size(); ++k) clip.tracks.push_back(Track(tracks->Item(k), clip));
      }
      if (auto events = j.Find("events")) {
        events->List();
        for (size_t k = 0; k < events->Size(); ++k) {
          const Value ev = events->Item(k).Keys({"name", "time"});
          AnimationEvent e;
          e.name = Name(ev);
          e.time = ev.Float("time", {0, clip.length}, clip.length);  // no time: at the clip's end
          clip.events.push_back(std::move(e));
        }
        // Stable, so events with equal times keep their order in the JSON: times 0.5, 0.2, 0.5
        // become 0.2 followed by the two at 0.5 as written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      }
      c.clips_.push_back(std::move(clip));
    }
  }

  // Finds or adds the (path, property) pair and returns its index. The list is shared by all
  // clips, so two clips that both animate the alpha of "body" get the same number, and since
  // entries are only appended, indices already handed out stay valid.
  int Binding(const std::string& path, AnimatedProperty property) {
    for (size_t i = 0; i < c.bindings_.size(); ++i)
      if (c.bindings_[i].path == path && c.bindings_[i].property == property) return static_cast<int>(i);
    c.bindings_.push_back({path, property});
    return static_cast<int>(c.bindings_.size() - 1);
  }

  AnimationTrack Track(const Value& j, const AnimationClip& clip) {
    j.Keys({"path", "property", "interpolation", "keys"});
    std::string path = j.Text("path");
    if (!path.empty() && (path.front() == '/' || path.back() == '/'))
      j.FailAt("path", "a path names children as \"body/arm\", without a leading or trailing slash");
    const Value prop = j.Get("property");
    const std::string p = prop.Text();
    // Left unset until a name matches; the code below relies on Fail not returning for an unknown
    // one.
    AnimatedProperty property;
    if (p == "position") property = AnimatedProperty::LocalPosition;
    else if (p == "scale") property = AnimatedProperty::LocalScale;
    else if (p == "rotation") property = AnimatedProperty::LocalRotation;
    else if (p == "color") property = AnimatedProperty::Color;
    else if (p == "alpha") property = AnimatedProperty::Alpha;
    else if (p == "sprite") property = AnimatedProperty::Sprite;
    else if (p == "active") property = AnimatedProperty::Active;
    else
      prop.Fail(fmt::format("{} is not a property (position, scale, rotation, color, alpha, sprite, active)",
                            data::Quote(p)));

    AnimationTrack t;
    t.binding = Binding(path, property);
    t.property = property;
    // Binding gives equal pairs equal indices, so comparing the index is enough to find a second
    // track for the same property of the same object.
    for (const AnimationTrack& other : clip.tracks)
      if (other.binding == t.binding)
        j.Fail(fmt::format("a second {} track for {} in this clip", data::Quote(p), data::Quote(path)));
    const std::string interp = j.Text("interpolation", "linear");
    if (interp == "step") t.step = true;
    else if (interp != "linear") j.FailAt("interpolation", "must be \"linear\" or \"step\"");
    // These have no values in between, so stepping wins even if the JSON says "linear".
    if (property == AnimatedProperty::Sprite || property == AnimatedProperty::Active) t.step = true;

    const Value keys = j.Get("keys").List(1);
    // The first key sets the count and later keys must match it.
    t.components = 0;
    for (size_t k = 0; k < keys.Size(); ++k) {
      const Value key = keys.Item(k);
      if (!key.IsList() || key.Size() != 2) key.Fail("a key is [time, value]");
      const Value at = key.Item(0);
      const float time = at.Float({0, clip.length});
      // Only a smaller time is refused. Two keys may share a time: 0, 0.5, 0.5, 1 passes.
      if (!t.times.empty() && time < t.times.back()) at.Fail("key times must not go backwards");
      t.times.push_back(time);
      const Value v = key.Item(1);
      int n = 0;
      switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
          // The single-number form is for scale only; a bare number for a position falls through
          // to the list check and fails there.
          if (property == AnimatedProperty::LocalScale && v.IsNumber()) {
            float s = v.Float();  // a single number scales x and y alike
            // Stored as two numbers, so a key of 2 becomes 2, 2 and can be mixed with [x, y] keys
            // in one track, but not with [x, y, z] keys.
            t.values.insert(t.values.end(), {s, s});
            n = 2;
          } else {
            if (!v.IsList() || (v.Size() != 2 && v.Size() != 3)) v.Fail("must be [x, y] or [x, y, z]");
            for (size_t m = 0; m < v.Size(); ++m) t.values.push_back(v.Item(m).Float());
            n = static_cast<int>(v.Size());
          }
          break;
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::Alpha:
          t.values.push_back(v.Float());
          n = 1;
          break;
        case AnimatedProperty::Color: {
          Color col = v.Colour();
          t.values.insert(t.values.end(), {col.r, col.g, col.b, col.a});
          n = 4;
          break;
        }
        case AnimatedProperty::Active:
          t.values.push_back(v.Bool() ? 1.0f : 0.0f);
          n = 1;
          break;
        case AnimatedProperty::Sprite:
          // Sprite names go in their own vector, parallel to times. The count of 0 leaves values
          // empty and components at 0.
          t.sprites.push_back(v.Text());
          n = 0;
          break;
      }
      // Values are stored flat, with key k starting at k * components, so one key of another size
      // would shift all that follow. A track with [1, 2] and then [1, 2, 3] fails here, as 3 is
      // not 2.
      if (k > 0 && n != t.components) v.Fail("every key of a track has the same number of values");
      t.components = n;
    }
    return t;
  }

  // Replaces clip and parameter names with indices, so both lists must already be filled. A state
  // without a clip keeps the index -1.
  void States(const Value& list) {
    list.List();
    if (list.Size() == 0) list.Fail("a controller needs at least one state");
    for (size_t i = 0; i < list.Size(); ++i) {
      const Value j = list.Item(i).Keys({"name", "clip", "speed", "speedParam"});
      AnimatorState s;
      s.name = Name(j);
      // StateRef reads "*" as the wildcard, so a state with that name could not be told apart from
      // it in "from".
      if (s.name == "*") j.FailAt("name", "\"*\" means any state and cannot name one");
      if (c.FindState(s.name) >= 0) j.Fail(fmt::format("a second state named {}", data::Quote(s.name)));
      if (auto v = j.Find("clip")) {
        const std::string clip = v->Text();
        s.clip = c.FindClip(clip);
        if (s.clip < 0) v->Fail(fmt::format("no clip is named {}", data::Quote(clip)));
      }
      s.speed = j.Float("speed", data::kNotNegative, 1);  // a state cannot play backwards
      if (auto v = j.Find("speedParam")) {
        const std::string param = v->Text();
        s.speedParameter = c.FindParameter(param);
        // The test for a negative index must come first, as it keeps -1 from being used to index
        // the parameters.
        if (s.speedParameter < 0 || c.parameters_[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float)
          v->Fail(fmt::format("{} is not a float parameter", data::Quote(param)));
      }
      c.states_.push_back(std::move(s));
    }
  }

  // Returns a state index, or -1 for "*" where the caller allows it. Only "from" does; in "to" the
  // star is looked up as a name and fails, because no state can have it.
  int StateRef(const Value& j, std::string_view key, bool allowAny) {
    const Value v = j.Get(key);
    const std::string name = v.Text();
    if (allowAny && name == "*") return -1;
    int s = c.FindState(name);
    if (s < 0) v.Fail(fmt::format("no state is named {}", data::Quote(name)));
    return s;
  }

  void Transitions(const Value& list) {
    list.List();
    for (size_t i = 0; i < list.Size(); ++i) {
      const Value j = list.Item(i).Keys({"from", "to", "when", "exitTime", "canTransitionToSelf"});
      AnimatorTransition t;
      t.from = StateRef(j, "from", true);
      t.to = StateRef(j, "to", false);
      if (auto when = j.Find("when")) {
        // An empty list leaves the conditions empty and is treated below as if "when" were absent.
        when->List();
        for (size_t k = 0; k < when->Size(); ++k) t.conditions.push_back(Condition(when->Item(k)));
      }
      if (auto v = j.Find("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = v->Float(data::kNotNegative);
      }
      if (t.conditions.empty() && !t.hasExitTime) {
        // Without either it would fire at once, every frame: for a state it means "when the clip ends".
        if (t.from < 0) j.Fail("a transition from any state needs a condition");
        t.hasExitTime = true;
        t.exitTime = 1;
      }
      t.canTransitionToSelf = j.Bool("canTransitionToSelf", false);
      c.transitions_.push_back(std::move(t));
    }
  }

  // Accepts either "param" alone, for a trigger, or "param" with one test. The parameter's type
  // decides which tests are allowed: "is" for bools, "greater" and "less" for floats and ints,
  // "equals" and "notEquals" for ints.
  AnimatorCondition Condition(const Value& j) {
    j.Keys({"param", "is", "greater", "less", "equals", "notEquals"});
    const Value p = j.Get("param");
    const std::string name = p.Text();
    AnimatorCondition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) p.Fail(fmt::format("no parameter is named {}", data::Quote(name)));
    const AnimatorParameterType type = c.parameters_[static_cast<size_t>(cond.parameter)].type;
    // "param" was found above, so a size of 1 means no test was given and more than 2 means
    // several were. {"param": "speed", "greater": 1, "less": 3} has size 3 and fails; such a range
    // needs two conditions.
    if (j.Size() > 2) j.Fail("a condition tests one thing");
    if (j.Size() == 1) {
      if (type != AnimatorParameterType::Trigger)
        j.Fail(fmt::format("{} is not a trigger: say what it is tested against", data::Quote(name)));
      cond.mode = ConditionMode::Trigger;
      return cond;
    }
    auto wrong = [&](std::string_view op) {
      j.Fail(fmt::format("{} cannot be tested with \"{}\"", data::Quote(name), op));
    };
    const bool number = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    if (auto v = j.Find("is")) {
      if (type != AnimatorParameterType::Bool) wrong("is");
      cond.mode = v->Bool() ? ConditionMode::IsTrue : ConditionMode::IsFalse;
    } else if (auto g = j.Find("greater")) {
      if (!number) wrong("greater");
      cond.mode = ConditionMode::Greater;
      cond.threshold = g->Float();
    } else if (auto l = j.Find("less")) {
      if (!number) wrong("less");
      cond.mode = ConditionMode::Less;
      cond.threshold = l->Float();
    } else if (auto e = j.Find("equals")) {
      if (type != AnimatorParameterType::Int) wrong("equals");
      cond.mode = ConditionMode::Equals;
      // The threshold field is a float for all modes, so integer operands are converted to fit it.
      cond.threshold = static_cast<float>(e->Int(data::kAnyInt));
    } else {
      const Value n = j.Get("notEquals");
      if (type != AnimatorParameterType::Int) wrong("notEquals");
      cond.mode = ConditionMode::NotEquals;
      cond.threshold = static_cast<float>(n.Int(data::kAnyInt));
    }
    return cond;
  }

  // A property one clip animates and another does not goes back to its rest value
  // when the other starts, so a red hit flash cut short never leaves a red walker.
  void Unanimated() {
    // Must run after all clips are read, since a later clip can still add bindings. If one clip
    // drives bindings 0 and 1 and another drives 1 and 2, the first lists 2 and the second lists
    // 0; a clip without tracks lists all of them.
    for (AnimationClip& clip : c.clips_)
      for (size_t b = 0; b < c.bindings_.size(); ++b) {
        bool used = std::any_of(clip.tracks.begin(), clip.tracks.end(),
                                [b](const AnimationTrack& t) { return t.binding == static_cast<int>(b); });
        if (!used) clip.unanimated.push_back(static_cast<int>(b));
      }
  }
};

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, std::string name,
                                                                    std::string* error, std::string_view file) {
  auto c = std::make_shared<AnimatorController>();
  // The name argument is moved from here, so the fallback label in the next call has to be read
  // from c->name_.
  c->name_ = std::move(name);
  std::string message;
  if (!data::Read(json, file.empty() ? std::string_view(c->name_) : file,
                  [&c](const Value& root) { ControllerParser{*c}.Run(root); }, message)) {
    if (error) *error = std::move(message);
    return nullptr;
  }
  // Runs only after a successful read, because it indexes by condition parameters that the parser
  // has checked.
  c->IndexConditions();
  return c;
}

// Builds the tables behind ChangeMatters, one entry per parameter in each. Clearing them first
// makes a repeated call give the same result.
void AnimatorController::IndexConditions() {
  tested_.assign(parameters_.size(), 0);
  thresholds_.assign(parameters_.size(), {});
  for (const AnimatorTransition& t : transitions_)
    for (const AnimatorCondition& c : t.conditions) {
      const auto p = static_cast<size_t>(c.parameter);
      // Only a float compared by Greater or Less can be judged by its thresholds. Ints, bools and
      // triggers go to level 2, even an int tested with Greater.
      const bool threshold = (c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less) &&
                             parameters_[p].type == AnimatorParameterType::Float;
      if (!threshold) {
        tested_[p] = 2;
        continue;
      }
      // Raises 0 to 1 but leaves a 2 alone, so the result does not depend on the order of the
      // transitions.
      if (tested_[p] == 0) tested_[p] = 1;
      // Several transitions often test the same limit; keeping it once shortens the loop in
      // ChangeMatters.
      if (std::find(thresholds_[p].begin(), thresholds_[p].end(), c.threshold) == thresholds_[p].end())
        thresholds_[p].push_back(c.threshold);
    }
}

bool AnimatorController::ChangeMatters(int parameter) const {
  const auto p = static_cast<size_t>(parameter);
  // A negative index turns into a huge size_t here, so any index out of range answers true and the
  // change is treated as relevant.
  return p >= tested_.size() || tested_[p] != 0;
}

bool AnimatorController::ChangeMatters(int parameter, float from, float to) const {
  const auto p = static_cast<size_t>(parameter);
  if (p >= tested_.size() || tested_[p] == 2) return true;
  for (float t : thresholds_[p])
    if ((from > t) != (to > t) || (from < t) != (to < t)) return true;
  return false;
}

namespace {
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  // Built on the first call, so it does not depend on the order in which globals are initialised.
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  std::string key(resourcePath);
  // A hit may hold null, from an earlier failure; it is returned without a second log line.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const AnimatorController> result;
  if (auto file = Assets::Load(resourcePath, {".json"})) {
    const std::string text(file->bytes.begin(), file->bytes.end());
    std::string error;
    // The key is copied, not moved, because it is still needed for the cache entry below.
    result = Parse(text, key, &error, file->name);
    if (!result) Log::Errorf("Animator controller \"{}\": {}", resourcePath, error);
  } else {
    Log::Errorf("Animator controller \"{}\": no file {}.json", resourcePath, Assets::Describe(resourcePath));
  }
  // Stores failures too. They stay until ClearCache, after which the next Load tries the file
  // again.
  cache.emplace(std::move(key), result);
  return result;
}

// Drops only the cache's own references: whoever still holds a controller keeps it alive, while a
// later Load parses a new object.
void AnimatorController::ClearCache() { Cache().clear(); }

int AnimatorController::FindParameter(std::string_view name) const {
  // Asked by name every frame by every enemy: the length first, the letters only then.
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const std::string& n = parameters_[i].name;
    // The sizes are equal by the time the letters are compared, so n.size() is within both
    // strings.
    if (n.size() == name.size() && std::char_traits<char>::compare(n.data(), name.data(), n.size()) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Entries are the kind character followed by the name, so kind 'p' with "speed" is kept as
// "pspeed". The search compares the two parts separately, and the joined string is built only when
// nothing matched.
bool AnimatorController::FirstWarning(char kind, std::string_view name) const {
  for (const std::string& w : warned_)
    if (w.size() == name.size() + 1 && w[0] == kind && std::string_view(w).substr(1) == name) return false;
  std::string key(1, kind);
  key += name;
  warned_.push_back(std::move(key));
  return true;
}

namespace {
// The variable exists for its initialiser, which registers ClearCache at program start; its value
// is not read here.
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "animator controllers", &AnimatorController::ClearCache);
}  // namespace

}  // namespace platform
