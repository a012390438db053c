/*
 * Reads the fields that several data files have in common and turns names into what the engine
 * works with: layer names into indices or mask bits, template paths into checked paths.
 * BulletKindOf combines these helpers into a whole bullet kind. Layers must be named and templates
 * registered before any of this runs, and a rule that is broken is reported on the value that
 * breaks it.
 */
#include "content/DataFields.h"

#include <spdlog/fmt/fmt.h>

#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"

namespace game::data {

using platform::data::Quote;

int LayerOf(const Value& name) {
  const std::string text = name.Text();
  const int layer = platform::LayerMask::NameToLayer(text);
  if (layer < 0) name.Fail(fmt::format("there is no collision layer called {}", Quote(text)));
  return layer;
}

int OptLayer(const Value& object, std::string_view key) {
  const std::optional<Value> v = object.Find(key);
  return v ? LayerOf(*v) : 0;
}

int LayerMaskOf(const Value& object, std::string_view key) {
  const Value list = object.Get(key).List(1);
  int mask = 0;
  // Each layer sets the bit of its index: layers 3 and 5 give 8 | 32 = 40. Naming a layer twice
  // changes nothing.
  for (size_t i = 0; i < list.Size(); ++i) mask |= 1 << LayerOf(list.Item(i));
  return mask;
}

// Effect and weapon templates come from the battle's content and must exist before the data is read.
std::string OptTemplate(const Value& object, std::string_view key) {
  const std::optional<Value> v = object.Find(key);
  if (!v) return {};
  std::string path = v->Text();
  // An empty text is accepted and means the same as a missing key: no template.
  if (!path.empty() && !platform::Templates::Find(path))
    v->Fail(fmt::format("no template is registered at {}", Quote(path)));
  return path;
}

BulletKindDef BulletKindOf(const Value& v) {
  // Lists every key read below; a new field needs its key here as well.
  v.Keys({"path", "sprite", "size", "layer", "radius", "LayerCollision", "Speed", "Damage", "timeToLive",
          "DestroyEffect", "spawnGrenade", "soundHitEnemy", "soundHitEnemyVolume"});
  BulletKindDef b;
  const Value path = v.Get("path");
  b.path = path.Text();
  if (b.path.empty()) path.Fail("must not be empty");
  b.sprite = v.Text("sprite");
  b.size = v.Point("size", b.size, {0, 100, true});
  b.layer = OptLayer(v, "layer");
  // Passing the field itself as the fallback keeps the default from BulletKindDef in one place.
  b.radius = v.Float("radius", {0.001, 100}, b.radius);
  b.LayerCollision = LayerMaskOf(v, "LayerCollision");
  b.Speed = v.Float("Speed", {0, 1000}, b.Speed);
  b.Damage = v.Int("Damage", {0, 1000000}, b.Damage);
  b.timeToLive = v.Float("timeToLive", {0.01, 600}, b.timeToLive);
  b.DestroyEffect = OptTemplate(v, "DestroyEffect");
  b.spawnGrenade = OptTemplate(v, "spawnGrenade");
  b.soundHitEnemy = v.Text("soundHitEnemy");
  b.soundHitEnemyVolume = v.Float("soundHitEnemyVolume", platform::data::kFraction, b.soundHitEnemyVolume);
  return b;
}

}  // namespace game::data
