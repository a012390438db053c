#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/anim/JsonFields.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"

namespace platform {

using detail::Child;
using detail::FailAt;
using detail::Item;
using detail::Json;

struct ControllerParser {
  AnimatorController& c;

  void Run(const Json& root) {
    detail::CheckKeys(root, "", {"parameters", "clips", "states", "transitions", "entry"});
    if (auto it = root.find("parameters"); it != root.end()) Parameters(*it);
    if (auto it = root.find("clips"); it != root.end()) Clips(*it);
    auto states = root.find("states");
    if (states == root.end()) FailAt("", "a controller needs \"states\"");
    States(*states);
    c.entry_ = 0;
    if (auto it = root.find("entry"); it != root.end()) {
      std::string name = detail::ReadString(*it, "entry");
      c.entry_ = c.FindState(name);
      if (c.entry_ < 0) FailAt("entry", fmt::format("no state is named \"{}\"", name));
    }
    if (auto it = root.find("transitions"); it != root.end()) Transitions(*it);
    Unanimated();
  }

  void Parameters(const Json& list) {
    detail::RequireArray(list, "parameters");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item("parameters", i);
      const Json& p = list[i];
      detail::CheckKeys(p, at, {"name", "type", "default"});
      AnimatorParameter param;
      param.name = Name(p, at);
      if (c.FindParameter(param.name) >= 0) FailAt(at, fmt::format("a second parameter named \"{}\"", param.name));
      auto type = p.find("type");
      if (type == p.end()) FailAt(at, "a parameter needs a \"type\"");
      std::string t = detail::ReadString(*type, Child(at, "type"));
      auto def = p.find("default");
      const std::string defAt = Child(at, "default");
      if (t == "float") {
        param.type = AnimatorParameterType::Float;
        if (def != p.end()) param.defaultFloat = detail::ReadFloat(*def, defAt);
      } else if (t == "int") {
        param.type = AnimatorParameterType::Int;
        if (def != p.end()) param.defaultInt = detail::ReadInt(*def, defAt);
      } else if (t == "bool") {
        param.type = AnimatorParameterType::Bool;
        if (def != p.end()) param.defaultBool = detail::ReadBool(*def, defAt);
      } else if (t == "trigger") {
        param.type = AnimatorParameterType::Trigger;
        if (def != p.end()) FailAt(defAt, "a trigger has no default");
      } else {
        FailAt(Child(at, "type"), fmt::format("\"{}\" is not a parameter type (float, int, bool, trigger)", t));
      }
      c.parameters_.push_back(std::move(param));
    }
  }

  static std::string Name(const Json& object, std::string_view at) {
    auto it = object.find("name");
    if (it == object.end()) FailAt(at, "a \"name\" is needed");
    std::string name = detail::ReadString(*it, Child(at, "name"));
    if (name.empty()) FailAt(Child(at, "name"), "the name is empty");
    return name;
  }

  void Clips(const Json& list) {
    detail::RequireArray(list, "clips");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item("clips", i);
      const Json& j = list[i];
      detail::CheckKeys(j, at, {"name", "length", "loop", "tracks", "events"});
      AnimationClip clip;
      clip.name = Name(j, at);
      if (c.FindClip(clip.name) >= 0) FailAt(at, fmt::format("a second clip named \"{}\"", clip.name));
      auto len = j.find("length");
      if (len == j.end()) FailAt(at, "a clip needs a \"length\" in seconds");
      clip.length = detail::ReadFloat(*len, Child(at, "length"));
      if (clip.length < 0) FailAt(Child(at, "length"), "a length cannot be negative");
      clip.loop = detail::OptBool(j, "loop", at, false);
      if (auto it = j.find("tracks"); it != j.end()) {
        const std::string tracksAt = Child(at, "tracks");
        detail::RequireArray(*it, tracksAt);
        for (size_t k = 0; k < it->size(); ++k) clip.tracks.push_back(Track((*it)[k], Item(tracksAt, k), clip));
      }
      if (auto it = j.find("events"); it != j.end()) {
        const std::string eventsAt = Child(at, "events");
        detail::RequireArray(*it, eventsAt);
        for (size_t k = 0; k < it->size(); ++k) {
          const std::string eAt = Item(eventsAt, k);
          detail::CheckKeys((*it)[k], eAt, {"name", "time"});
          AnimationEvent e;
          e.name = Name((*it)[k], eAt);
          e.time = detail::OptFloat((*it)[k], "time", eAt, clip.length);  // no time: at the clip's end
          if (e.time < 0 || e.time > clip.length)
            FailAt(Child(eAt, "time"), fmt::format("{} is outside the clip (0 to {})", e.time, clip.length));
          clip.events.push_back(std::move(e));
        }
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      }
      c.clips_.push_back(std::move(clip));
    }
  }

  int Binding(const std::string& path, AnimatedProperty property) {
    for (size_t i = 0; i < c.bindings_.size(); ++i)
      if (c.bindings_[i].path == path && c.bindings_[i].property == property) return static_cast<int>(i);
    c.bindings_.push_back({path, property});
    return static_cast<int>(c.bindings_.size() - 1);
  }

  AnimationTrack Track(const Json& j, const std::string& at, const AnimationClip& clip) {
    detail::CheckKeys(j, at, {"path", "property", "interpolation", "keys"});
    std::string path = detail::OptString(j, "path", at, "");
    if (!path.empty() && (path.front() == '/' || path.back() == '/'))
      FailAt(Child(at, "path"), "a path names children as \"body/arm\", without a leading or trailing slash");
    auto prop = j.find("property");
    if (prop == j.end()) FailAt(at, "a track needs a \"property\"");
    const std::string p = detail::ReadString(*prop, Child(at, "property"));
    AnimatedProperty property;
    if (p == "position") property = AnimatedProperty::LocalPosition;
    else if (p == "scale") property = AnimatedProperty::LocalScale;
    else if (p == "rotation") property = AnimatedProperty::LocalRotation;
    else if (p == "color") property = AnimatedProperty::Color;
    else if (p == "alpha") property = AnimatedProperty::Alpha;
    else if (p == "sprite") property = AnimatedProperty::Sprite;
    else if (p == "active") property = AnimatedProperty::Active;
    else
      FailAt(Child(at, "property"),
             fmt::format("\"{}\" is not a property (position, scale, rotation, color, alpha, sprite, active)", p));

    AnimationTrack t;
    t.binding = Binding(path, property);
    for (const AnimationTrack& other : clip.tracks)
      if (other.binding == t.binding) FailAt(at, fmt::format("a second \"{}\" track for \"{}\" in this clip", p, path));
    const std::string interp = detail::OptString(j, "interpolation", at, "linear");
    if (interp == "step") t.step = true;
    else if (interp != "linear") FailAt(Child(at, "interpolation"), "expected \"linear\" or \"step\"");
    if (property == AnimatedProperty::Sprite || property == AnimatedProperty::Active) t.step = true;

    auto keys = j.find("keys");
    const std::string keysAt = Child(at, "keys");
    if (keys == j.end()) FailAt(at, "a track needs \"keys\"");
    detail::RequireArray(*keys, keysAt);
    if (keys->empty()) FailAt(keysAt, "a track needs at least one key");
    t.components = 0;
    for (size_t k = 0; k < keys->size(); ++k) {
      const std::string kAt = Item(keysAt, k);
      const Json& key = (*keys)[k];
      if (!key.is_array() || key.size() != 2) FailAt(kAt, "a key is [time, value]");
      float time = detail::ReadFloat(key[0], Item(kAt, 0));
      if (time < 0 || time > clip.length)
        FailAt(Item(kAt, 0), fmt::format("time {} is outside the clip (0 to {})", time, clip.length));
      if (!t.times.empty() && time < t.times.back()) FailAt(Item(kAt, 0), "key times must not go backwards");
      t.times.push_back(time);
      const std::string vAt = Item(kAt, 1);
      const Json& v = key[1];
      int n = 0;
      switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
          if (property == AnimatedProperty::LocalScale && v.is_number()) {
            float s = detail::ReadFloat(v, vAt);  // a single number scales x and y alike
            t.values.insert(t.values.end(), {s, s});
            n = 2;
          } else {
            if (!v.is_array() || (v.size() != 2 && v.size() != 3)) FailAt(vAt, "expected [x, y] or [x, y, z]");
            for (size_t m = 0; m < v.size(); ++m) t.values.push_back(detail::ReadFloat(v[m], Item(vAt, m)));
            n = static_cast<int>(v.size());
          }
          break;
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::Alpha:
          t.values.push_back(detail::ReadFloat(v, vAt));
          n = 1;
          break;
        case AnimatedProperty::Color: {
          Color col = detail::ReadColor(v, vAt);
          t.values.insert(t.values.end(), {col.r, col.g, col.b, col.a});
          n = 4;
          break;
        }
        case AnimatedProperty::Active:
          t.values.push_back(detail::ReadBool(v, vAt) ? 1.0f : 0.0f);
          n = 1;
          break;
        case AnimatedProperty::Sprite:
          t.sprites.push_back(detail::ReadString(v, vAt));
          n = 0;
          break;
      }
      if (k > 0 && n != t.components) FailAt(vAt, "every key of a track has the same number of values");
      t.components = n;
    }
    return t;
  }

  void States(const Json& list) {
    detail::RequireArray(list, "states");
    if (list.empty()) FailAt("states", "a controller needs at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item("states", i);
      const Json& j = list[i];
      detail::CheckKeys(j, at, {"name", "clip", "speed", "speedParam"});
      AnimatorState s;
      s.name = Name(j, at);
      if (s.name == "*") FailAt(Child(at, "name"), "\"*\" means any state and cannot name one");
      if (c.FindState(s.name) >= 0) FailAt(at, fmt::format("a second state named \"{}\"", s.name));
      if (auto it = j.find("clip"); it != j.end()) {
        std::string clip = detail::ReadString(*it, Child(at, "clip"));
        s.clip = c.FindClip(clip);
        if (s.clip < 0) FailAt(Child(at, "clip"), fmt::format("no clip is named \"{}\"", clip));
      }
      s.speed = detail::OptFloat(j, "speed", at, 1);
      if (s.speed < 0) FailAt(Child(at, "speed"), "a state cannot play backwards");
      if (auto it = j.find("speedParam"); it != j.end()) {
        std::string param = detail::ReadString(*it, Child(at, "speedParam"));
        s.speedParameter = c.FindParameter(param);
        if (s.speedParameter < 0 || c.parameters_[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float)
          FailAt(Child(at, "speedParam"), fmt::format("\"{}\" is not a float parameter", param));
      }
      c.states_.push_back(std::move(s));
    }
  }

  int StateRef(const Json& j, std::string_view key, const std::string& at, bool allowAny) {
    auto it = j.find(key);
    if (it == j.end()) FailAt(at, fmt::format("a transition needs \"{}\"", key));
    std::string name = detail::ReadString(*it, Child(at, key));
    if (allowAny && name == "*") return -1;
    int s = c.FindState(name);
    if (s < 0) FailAt(Child(at, key), fmt::format("no state is named \"{}\"", name));
    return s;
  }

  void Transitions(const Json& list) {
    detail::RequireArray(list, "transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item("transitions", i);
      const Json& j = list[i];
      detail::CheckKeys(j, at, {"from", "to", "when", "exitTime", "canTransitionToSelf"});
      AnimatorTransition t;
      t.from = StateRef(j, "from", at, true);
      t.to = StateRef(j, "to", at, false);
      if (auto it = j.find("when"); it != j.end()) {
        const std::string whenAt = Child(at, "when");
        detail::RequireArray(*it, whenAt);
        for (size_t k = 0; k < it->size(); ++k) t.conditions.push_back(Condition((*it)[k], Item(whenAt, k)));
      }
      if (auto it = j.find("exitTime"); it != j.end()) {
        t.hasExitTime = true;
        t.exitTime = detail::ReadFloat(*it, Child(at, "exitTime"));
        if (t.exitTime < 0) FailAt(Child(at, "exitTime"), "an exit time cannot be negative");
      }
      if (t.conditions.empty() && !t.hasExitTime) {
        // Without either it would fire at once, every frame: for a state it means "when the clip ends".
        if (t.from < 0) FailAt(at, "a transition from any state needs a condition");
        t.hasExitTime = true;
        t.exitTime = 1;
      }
      t.canTransitionToSelf = detail::OptBool(j, "canTransitionToSelf", at, false);
      c.transitions_.push_back(std::move(t));
    }
  }

  AnimatorCondition Condition(const Json& j, const std::string& at) {
    detail::CheckKeys(j, at, {"param", "is", "greater", "less", "equals", "notEquals"});
    auto pit = j.find("param");
    if (pit == j.end()) FailAt(at, "a condition needs a \"param\"");
    std::string name = detail::ReadString(*pit, Child(at, "param"));
    AnimatorCondition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) FailAt(Child(at, "param"), fmt::format("no parameter is named \"{}\"", name));
    const AnimatorParameterType type = c.parameters_[static_cast<size_t>(cond.parameter)].type;
    if (j.size() > 2) FailAt(at, "a condition tests one thing");
    if (j.size() == 1) {
      if (type != AnimatorParameterType::Trigger)
        FailAt(at, fmt::format("\"{}\" is not a trigger: say what it is tested against", name));
      cond.mode = ConditionMode::Trigger;
      return cond;
    }
    auto wrong = [&](std::string_view op) {
      FailAt(at, fmt::format("\"{}\" cannot be tested with \"{}\"", name, op));
    };
    if (auto it = j.find("is"); it != j.end()) {
      if (type != AnimatorParameterType::Bool) wrong("is");
      cond.mode = detail::ReadBool(*it, Child(at, "is")) ? ConditionMode::IsTrue : ConditionMode::IsFalse;
    } else if (auto g = j.find("greater"); g != j.end()) {
      if (type != AnimatorParameterType::Float && type != AnimatorParameterType::Int) wrong("greater");
      cond.mode = ConditionMode::Greater;
      cond.threshold = detail::ReadFloat(*g, Child(at, "greater"));
    } else if (auto l = j.find("less"); l != j.end()) {
      if (type != AnimatorParameterType::Float && type != AnimatorParameterType::Int) wrong("less");
      cond.mode = ConditionMode::Less;
      cond.threshold = detail::ReadFloat(*l, Child(at, "less"));
    } else if (auto e = j.find("equals"); e != j.end()) {
      if (type != AnimatorParameterType::Int) wrong("equals");
      cond.mode = ConditionMode::Equals;
      cond.threshold = static_cast<float>(detail::ReadInt(*e, Child(at, "equals")));
    } else {
      auto n = j.find("notEquals");
      if (type != AnimatorParameterType::Int) wrong("notEquals");
      cond.mode = ConditionMode::NotEquals;
      cond.threshold = static_cast<float>(detail::ReadInt(*n, Child(at, "notEquals")));
    }
    return cond;
  }

  // A property one clip animates and another does not goes back to its rest value
  // when the other starts, so a red hit flash cut short never leaves a red walker.
  void Unanimated() {
    for (AnimationClip& clip : c.clips_)
      for (size_t b = 0; b < c.bindings_.size(); ++b) {
        bool used = std::any_of(clip.tracks.begin(), clip.tracks.end(),
                                [b](const AnimationTrack& t) { return t.binding == static_cast<int>(b); });
        if (!used) clip.unanimated.push_back(static_cast<int>(b));
      }
  }
};

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, std::string name,
                                                                    std::string* error) {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  try {
    Json root = Json::parse(json);
    ControllerParser{*c}.Run(root);
  } catch (const Json::parse_error& e) {
    if (error) *error = fmt::format("not valid JSON ({})", e.what());
    return nullptr;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return c;
}

namespace {
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  std::string key(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const AnimatorController> result;
  auto file = Assets::Resolve(resourcePath, {".json"});
  if (!file) {
    Log::Errorf("Animator controller \"{}\": no file {}/{}.json", resourcePath, Assets::Root().string(), resourcePath);
  } else {
    if (auto read = ReadFile(*file)) {
      std::string error;
      result = Parse(*read, key, &error);
      if (!result) Log::Errorf("Animator controller \"{}\" ({}): {}", resourcePath, file->string(), error);
    } else {
      Log::Errorf("Animator controller \"{}\": cannot read {}", resourcePath, file->string());
    }
  }
  cache.emplace(std::move(key), result);
  return result;
}

void AnimatorController::ClearCache() { Cache().clear(); }

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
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

bool AnimatorController::FirstWarning(char kind, std::string_view name) const {
  for (const std::string& w : warned_)
    if (w.size() == name.size() + 1 && w[0] == kind && std::string_view(w).substr(1) == name) return false;
  std::string key(1, kind);
  key += name;
  warned_.push_back(std::move(key));
  return true;
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "animator controllers", &AnimatorController::ClearCache);
}  // namespace

}  // namespace platform
