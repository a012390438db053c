#include "platform/anim/ParticleSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/anim/JsonFields.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resets.h"

namespace platform {

using detail::Child;
using detail::FailAt;
using detail::Item;
using detail::Json;

namespace {
constexpr int kMaxParticlesLimit = 10000;

template <class T, class Lerp>
T Evaluate(const std::vector<ParticleKey<T>>& keys, float t, T none, Lerp lerp) {
  if (keys.empty()) return none;
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].t) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float span = b.t - a.t;
      return lerp(a.value, b.value, span > 0 ? (t - a.t) / span : 1.0f);
    }
  return keys.back().value;
}

ParticleRange ReadRange(const Json& object, std::string_view key, std::string_view where, ParticleRange fallback,
                        bool nonNegative) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  const std::string at = Child(where, key);
  ParticleRange r;
  if (it->is_array()) {
    if (it->size() != 2) FailAt(at, "expected a number or [min, max]");
    r.min = detail::ReadFloat((*it)[0], Item(at, 0));
    r.max = detail::ReadFloat((*it)[1], Item(at, 1));
    if (r.max < r.min) FailAt(at, "the first number is the smaller one");
  } else {
    r.min = r.max = detail::ReadFloat(*it, at);
  }
  if (nonNegative && r.min < 0) FailAt(at, "cannot be negative");
  return r;
}

template <class T, class ReadValue>
std::vector<ParticleKey<T>> ReadCurve(const Json& object, std::string_view key, std::string_view where, ReadValue read) {
  std::vector<ParticleKey<T>> keys;
  auto it = object.find(key);
  if (it == object.end()) return keys;
  const std::string at = Child(where, key);
  detail::RequireArray(*it, at);
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string kAt = Item(at, i);
    const Json& k = (*it)[i];
    if (!k.is_array() || k.size() != 2) FailAt(kAt, "a key is [share of life 0..1, value]");
    ParticleKey<T> pk;
    pk.t = detail::ReadFloat(k[0], Item(kAt, 0));
    if (pk.t < 0 || pk.t > 1) FailAt(Item(kAt, 0), "the share of life runs from 0 to 1");
    if (!keys.empty() && pk.t < keys.back().t) FailAt(Item(kAt, 0), "keys must not go backwards");
    pk.value = read(k[1], Item(kAt, 1));
    keys.push_back(pk);
  }
  return keys;
}

int ReadSortingLayer(const Json& v, std::string_view at) {
  if (v.is_number_integer()) return detail::ReadInt(v, at);
  std::string name = detail::ReadString(v, at);
  if (name == "Background") return SortingLayers::Background;
  if (name == "Default") return SortingLayers::Default;
  if (name == "Units") return SortingLayers::Units;
  if (name == "Effects") return SortingLayers::Effects;
  if (name == "Foreground") return SortingLayers::Foreground;
  FailAt(at, fmt::format("\"{}\" is not a sorting layer (Background, Default, Units, Effects, Foreground)", name));
}

void ParseInto(ParticleSettings& s, const Json& j) {
  detail::CheckKeys(j, "",
                    {"duration", "loop", "playOnEnable", "startDelay", "rate", "bursts", "maxParticles", "lifetime",
                     "speed", "angle", "spread", "radius", "size", "rotation", "angularVelocity", "color",
                     "gravity", "drag", "sizeOverLife", "colorOverLife", "sprite", "sortingLayer", "sortingOrder",
                     "space", "unscaledTime"});
  s.duration = detail::OptFloat(j, "duration", "", s.duration);
  if (s.duration <= 0) FailAt("duration", "a cycle lasts more than 0 seconds");
  s.loop = detail::OptBool(j, "loop", "", s.loop);
  s.playOnEnable = detail::OptBool(j, "playOnEnable", "", s.playOnEnable);
  s.startDelay = detail::OptFloat(j, "startDelay", "", s.startDelay);
  if (s.startDelay < 0) FailAt("startDelay", "cannot be negative");
  s.rate = detail::OptFloat(j, "rate", "", s.rate);
  if (s.rate < 0) FailAt("rate", "cannot be negative");
  if (auto it = j.find("bursts"); it != j.end()) {
    detail::RequireArray(*it, "bursts");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string at = Item("bursts", i);
      const Json& b = (*it)[i];
      detail::CheckKeys(b, at, {"time", "count"});
      ParticleBurst burst;
      burst.time = detail::OptFloat(b, "time", at, 0);
      if (burst.time < 0 || burst.time > s.duration)
        FailAt(Child(at, "time"), fmt::format("{} is outside the cycle (0 to {})", burst.time, s.duration));
      auto count = b.find("count");
      if (count == b.end()) FailAt(at, "a burst needs a \"count\"");
      burst.count = detail::ReadInt(*count, Child(at, "count"));
      if (burst.count < 0) FailAt(Child(at, "count"), "cannot be negative");
      s.bursts.push_back(burst);
    }
    std::stable_sort(s.bursts.begin(), s.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  }
  if (auto it = j.find("maxParticles"); it != j.end()) {
    s.maxParticles = detail::ReadInt(*it, "maxParticles");
    if (s.maxParticles < 1 || s.maxParticles > kMaxParticlesLimit)
      FailAt("maxParticles", fmt::format("runs from 1 to {}", kMaxParticlesLimit));
  }
  s.lifetime = ReadRange(j, "lifetime", "", s.lifetime, true);
  if (s.lifetime.max <= 0) FailAt("lifetime", "particles must live more than 0 seconds");
  s.speed = ReadRange(j, "speed", "", s.speed, false);
  s.angle = detail::OptFloat(j, "angle", "", s.angle);
  s.spread = detail::OptFloat(j, "spread", "", s.spread);
  if (s.spread < 0 || s.spread > 360) FailAt("spread", "runs from 0 to 360 degrees");
  s.radius = detail::OptFloat(j, "radius", "", s.radius);
  if (s.radius < 0) FailAt("radius", "cannot be negative");
  s.size = ReadRange(j, "size", "", s.size, true);
  s.rotation = ReadRange(j, "rotation", "", s.rotation, false);
  s.angularVelocity = ReadRange(j, "angularVelocity", "", s.angularVelocity, false);
  if (auto it = j.find("color"); it != j.end()) {
    // One colour, or two to pick between: ["#ff2000", "#ffb000"].
    if (it->is_array() && it->size() == 2 && !(*it)[0].is_number()) {
      s.color = detail::ReadColor((*it)[0], "color[0]");
      s.color2 = detail::ReadColor((*it)[1], "color[1]");
    } else {
      s.color = detail::ReadColor(*it, "color");
    }
  }
  if (auto it = j.find("gravity"); it != j.end()) s.gravity = detail::ReadVector2(*it, "gravity");
  s.drag = detail::OptFloat(j, "drag", "", s.drag);
  if (s.drag < 0) FailAt("drag", "cannot be negative");
  s.sizeOverLife = ReadCurve<float>(j, "sizeOverLife", "", [](const Json& v, const std::string& at) {
    float f = detail::ReadFloat(v, at);
    if (f < 0) FailAt(at, "a size cannot be negative");
    return f;
  });
  s.colorOverLife = ReadCurve<Color>(j, "colorOverLife", "",
                                     [](const Json& v, const std::string& at) { return detail::ReadColor(v, at); });
  s.sprite = detail::OptString(j, "sprite", "", s.sprite);
  if (auto it = j.find("sortingLayer"); it != j.end()) s.sortingLayer = ReadSortingLayer(*it, "sortingLayer");
  if (auto it = j.find("sortingOrder"); it != j.end()) s.sortingOrder = detail::ReadInt(*it, "sortingOrder");
  if (auto it = j.find("space"); it != j.end()) {
    std::string space = detail::ReadString(*it, "space");
    if (space == "world") s.worldSpace = true;
    else if (space == "local") s.worldSpace = false;
    else FailAt("space", "expected \"world\" or \"local\"");
  }
  s.unscaledTime = detail::OptBool(j, "unscaledTime", "", s.unscaledTime);
}

std::unordered_map<std::string, std::shared_ptr<const ParticleSettings>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const ParticleSettings>> cache;
  return cache;
}
}  // namespace

float ParticleRange::Draw() const { return max > min ? Random::Range(min, max) : min; }

float ParticleSettings::SizeAt(float t) const {
  return Evaluate(sizeOverLife, t, 1.0f, [](float a, float b, float u) { return a + (b - a) * u; });
}

Color ParticleSettings::ColorAt(float t) const {
  return Evaluate(colorOverLife, t, Color::White(), [](Color a, Color b, float u) {
    return Color(a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u);
  });
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Parse(std::string_view json, std::string* error) {
  auto s = std::make_shared<ParticleSettings>();
  try {
    ParseInto(*s, Json::parse(json));
  } catch (const Json::parse_error& e) {
    if (error) *error = fmt::format("not valid JSON ({})", e.what());
    return nullptr;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return s;
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  std::string key(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const ParticleSettings> result;
  auto file = Assets::Resolve(resourcePath, {".json"});
  if (!file) {
    Log::Errorf("Particle settings \"{}\": no file {}/{}.json", resourcePath, Assets::Root().string(), resourcePath);
  } else {
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
      Log::Errorf("Particle settings \"{}\": cannot read {}", resourcePath, file->string());
    } else {
      std::ostringstream text;
      text << in.rdbuf();
      std::string error;
      result = Parse(text.str(), &error);
      if (!result) Log::Errorf("Particle settings \"{}\" ({}): {}", resourcePath, file->string(), error);
    }
  }
  cache.emplace(std::move(key), result);
  return result;
}

void ParticleSettings::ClearCache() { Cache().clear(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "particle settings", &ParticleSettings::ClearCache);
}  // namespace

}  // namespace platform
