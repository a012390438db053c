#pragma once
// Fields the game's data files share, read with the engine's data reader:
// collision layers by name, registered templates, and the bullet kinds that
// both data/enemies.json and data/soldiers.json list (one format, one set of
// rules, docs/content.md).
#include <string>
#include <string_view>

#include "enemies/EnemyKindDef.h"
#include "platform/data/DataReader.h"

namespace game::data {

using platform::data::Value;

// A collision layer name ("Enemy") as its index.
int LayerOf(const Value& name);
// The layer named by the optional member `key`; layer 0 when absent.
int OptLayer(const Value& object, std::string_view key);
// A required list of one or more layer names as a mask.
int LayerMaskOf(const Value& object, std::string_view key);
// The optional member `key` naming a registered template; "" when absent.
std::string OptTemplate(const Value& object, std::string_view key);

BulletKindDef BulletKindOf(const Value& v);

}  // namespace game::data
