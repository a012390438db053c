/*
 * Turns particle effect JSON into ParticleSettings objects and keeps one shared, read-only copy
 * for each resource path. Load looks in the cache first, then reads the file and hands its text to
 * Parse, which fills a default-built object through ParseInto. A broken rule anywhere in the text
 * makes Parse return null with a message, so a half-filled object never gets out. The cache is
 * shared by all callers and holds failures as well as successes until ClearCache empties it.
 */
#include "platform/anim/ParticleSettings.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/DataReader.h"
#include "platform/core/Resets.h"

namespace platform {

using data::Value;

namespace {
constexpr int kMaxParticlesLimit = 10000;
// Particles per second: the most an emitter can hold, born every second. A
// faster rate would only be dropped, after a birth loop of that length.
constexpr double kMaxRate = kMaxParticlesLimit;

// The fallback applies only when the key is absent. A plain number such as 0.5 becomes min = max =
// 0.5, a range that Draw returns as it is.
ParticleRange ReadRange(const Value& object, std::string_view key, ParticleRange fallback, bool nonNegative) {
  const std::optional<Value> v = object.Find(key);
  if (!v) return fallback;
  const data::FloatRange range = nonNegative ? data::kNotNegative : data::kAnyNumber;
  ParticleRange r;
  if (v->IsList()) {
    if (v->Size() != 2) v->Fail("must be a number or [min, max]");
    r.min = v->Item(0).Float(range);
    r.max = v->Item(1).Float(range);
    if (r.max < r.min) v->Fail("the first number is the smaller one");
  } else {
    r.min = r.max = v->Float(range);
  }
  return r;
}

// An absent key gives an empty curve, for which SizeAt answers 1 and ColorAt white.
template <class T, class ReadValue>
std::vector<ParticleKey<T>> ReadCurve(const Value& object, std::string_view key, ReadValue read) {
  std::vector<ParticleKey<T>> keys;
  const std::optional<Value> list = object.Find(key);
  if (!list) return keys;
  list->List();
  for (size_t i = 0; i < list->Size(); ++i) {
    const Value k = list->Item(i);
    if (!k.IsList() || k.Size() != 2) k.Fail("a key is [share of life 0..1, value]");
    ParticleKey<T> pk;
    const Value t = k.Item(0);
    pk.t = t.Float(data::kFraction);
    // Evaluate scans forward and takes the first and last keys as the ends, so order matters.
    // Equal times are allowed and make a step: with sizes [0,1], [0.5,1], [0.5,0], [1,0] the
    // factor is 1 just before 0.5 and 0 from 0.5 on.
    if (!keys.empty() && pk.t < keys.back().t) t.Fail("keys must not go backwards");
    pk.value = read(k.Item(1));
    keys.push_back(pk);
  }
  return keys;
}

// A number is taken as the layer itself, without matching it to a named one; names must match
// exactly, capitals included.
int ReadSortingLayer(const Value& v) {
  if (v.IsNumber()) return v.Int(data::kAnyInt);
  const std::string name = v.Text();
  if (name == "Background") return SortingLayers::Background;
  if (name == "Default") return SortingLayers::Default;
  if (name == "Units") return SortingLayers::Units;
  if (name == "Effects") return SortingLayers::Effects;
  if (name == "Foreground") return SortingLayers::Foreground;
  v.Fail(fmt::format("{} is not a sorting layer (Background, Default, Units, Effects, Foreground)", data::Quote(name)));
}

// Each field's present value is passed as its own fallback, so keys left out keep the defaults of
// the struct.
void ParseInto(ParticleSettings& s, const Value& j) {
  j.Keys({"duration", "loop", "playOnEnable", "startDelay", "rate", "bursts", "maxParticles", "lifetime", "speed",
          "angle", "spread", "radius", "size", "rotation", "angularVelocity", "color", "gravity", "drag",
          "sizeOverLife", "colorOverLife", "sprite", "sortingLayer", "sortingOrder", "space", "unscaledTime"});
  s.duration = j.Float("duration", data::kAboveZero, s.duration);  // a cycle lasts more than 0 seconds
  s.loop = j.Bool("loop", s.loop);
  s.playOnEnable = j.Bool("playOnEnable", s.playOnEnable);
  s.startDelay = j.Float("startDelay", data::kNotNegative, s.startDelay);
  s.rate = j.Float("rate", {0, kMaxRate}, s.rate);
  if (auto bursts = j.Find("bursts")) {
    bursts->List();
    for (size_t i = 0; i < bursts->Size(); ++i) {
      const Value b = bursts->Item(i).Keys({"time", "count"});
      ParticleBurst burst;
      // The limit is the duration read above, so duration must be parsed before bursts. With a
      // duration of 2, a burst at 1.5 passes; against the default of 1 it would be out of range.
      burst.time = b.Float("time", {0, s.duration}, 0);
      burst.count = b.Get("count").Int(data::kNotNegativeInt);
      s.bursts.push_back(burst);
    }
    // The file may list bursts in any order, but the header promises them sorted. The stable sort
    // keeps file order for bursts at the same time.
    std::stable_sort(s.bursts.begin(), s.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  }
  s.maxParticles = j.Int("maxParticles", {1, kMaxParticlesLimit}, s.maxParticles);
  s.lifetime = ReadRange(j, "lifetime", s.lifetime, true);
  // ReadRange rules out only negatives, so 0 or [0, 0] gets this far and is refused here.
  if (s.lifetime.max <= 0) j.FailAt("lifetime", "particles must live more than 0 seconds");
  s.speed = ReadRange(j, "speed", s.speed, false);
  s.angle = j.Float("angle", data::kAnyNumber, s.angle);
  s.spread = j.Float("spread", {0, 360}, s.spread);  // degrees
  s.radius = j.Float("radius", data::kNotNegative, s.radius);
  s.size = ReadRange(j, "size", s.size, true);
  s.rotation = ReadRange(j, "rotation", s.rotation, false);
  s.angularVelocity = ReadRange(j, "angularVelocity", s.angularVelocity, false);
  // Checking the first item keeps a list of numbers on the single-colour path. There color2 stays
  // empty.
  if (auto color = j.Find("color")) {
    // One colour, or two to pick between: ["#ff2000", "#ffb000"].
    if (color->IsList() && color->Size() == 2 && !color->Item(0).IsNumber()) {
      s.color = color->Item(0).Colour();
      s.color2 = color->Item(1).Colour();
    } else {
      s.color = color->Colour();
    }
  }
  s.gravity = j.Point("gravity", s.gravity);
  s.drag = j.Float("drag", data::kNotNegative, s.drag);
  s.sizeOverLife = ReadCurve<float>(j, "sizeOverLife", [](const Value& v) { return v.Float(data::kNotNegative); });
  s.colorOverLife = ReadCurve<Color>(j, "colorOverLife", [](const Value& v) { return v.Colour(); });
  s.sprite = j.Text("sprite", s.sprite);
  if (auto v = j.Find("sortingLayer")) s.sortingLayer = ReadSortingLayer(*v);
  s.sortingOrder = j.Int("sortingOrder", data::kAnyInt, s.sortingOrder);
  if (auto v = j.Find("space")) {
    const std::string space = v->Text();
    if (space == "world") s.worldSpace = true;
    else if (space == "local") s.worldSpace = false;
    else v->Fail("must be \"world\" or \"local\"");
  }
  s.unscaledTime = j.Bool("unscaledTime", s.unscaledTime);
}

// A function-local static is built on first call, so it is ready even for a caller that runs
// during static initialisation.
std::unordered_map<std::string, std::shared_ptr<const ParticleSettings>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const ParticleSettings>> cache;
  return cache;
}
}  // namespace

// A fixed value takes no number from Random, so turning it into a real range shifts the later
// draws of a seeded run.
float ParticleRange::Draw() const { return max > min ? Random::Range(min, max) : min; }

std::shared_ptr<const ParticleSettings> ParticleSettings::Parse(std::string_view json, std::string* error,
                                                                std::string_view file) {
  auto s = std::make_shared<ParticleSettings>();
  std::string message;
  if (!data::Read(json, file, [&s](const Value& root) { ParseInto(*s, root); }, message)) {
    if (error) *error = std::move(message);
    return nullptr;
  }
  return s;
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Load(std::string_view resourcePath) {
  auto& cache = Cache();
  std::string key(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const ParticleSettings> result;
  if (auto file = Assets::Load(resourcePath, {".json"})) {
    const std::string text(file->bytes.begin(), file->bytes.end());
    std::string error;
    result = Parse(text, &error, file->name);
    if (!result) Log::Errorf("Particle settings \"{}\": {}", resourcePath, error);
  } else {
    Log::Errorf("Particle settings \"{}\": no file {}.json", resourcePath, Assets::Describe(resourcePath));
  }
  // Null results are stored too; otherwise every further Load of a bad path would read the file
  // and log again.
  cache.emplace(std::move(key), result);
  return result;
}

// Holders of a shared_ptr keep their old settings; only later Load calls read the files afresh.
void ParticleSettings::ClearCache() { Cache().clear(); }

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "particle settings", &ParticleSettings::ClearCache);
}  // namespace

}  // namespace platform
