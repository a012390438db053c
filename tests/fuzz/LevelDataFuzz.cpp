// Feeds the level loader what a damaged or hand-edited data file could hold:
// the first byte picks the file (even: levels, odd: enemy kinds), the rest is
// its text. Either the text is accepted or it is refused with one message
// naming the file; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"

namespace {

struct World {
  platform::Engine engine;
  World() {
    platform::Log::SetConsole(false);
    platform::Layers::SetName(8, "Enemy");
    platform::Layers::SetName(9, "Fortress");
    platform::Layers::SetName(10, "EnemyBullet");
    // Kinds a level may name; nothing else is registered.
    platform::Templates::Register("Enemies/Walker", [](platform::GameObject&) {});
    platform::Templates::Register("Enemies/Archer", [](platform::GameObject&) {});
  }
};

World& TheWorld() {
  // Never destroyed: an engine going at exit would reset statics already torn down.
  static World& world = *new World;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheWorld();
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  bool ok;
  if (data[0] % 2 == 0) {
    game::LevelSet set;
    ok = game::LevelData::ParseLevels(text, "levels.json", set, error);
    if (ok && set.levels.empty()) std::abort();  // a set without levels must be refused
  } else {
    game::EnemyKinds kinds;
    ok = game::LevelData::ParseEnemyKinds(text, "enemies.json", kinds, error);
  }
  if (!ok && error.rfind(data[0] % 2 == 0 ? "levels.json: " : "enemies.json: ", 0) != 0) std::abort();
  platform::Log::ClearLines();
  return 0;
}
