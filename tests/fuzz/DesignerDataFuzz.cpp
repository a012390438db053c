// Feeds the designers' data readers what a damaged or hand-edited file could
// hold: the first byte picks the file (economy, soldiers, skins, a particle
// effect, an animator controller), the rest is its text. Either the text is
// accepted or refused with one message naming the file; an accepted particle
// effect is also played for a few frames, so every bound the reader sets is
// one the emitter can live with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/EconomyData.h"
#include "content/SkinData.h"
#include "content/SoldierData.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/ParticleSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

struct World {
  platform::Engine engine;
  World() {
    platform::Log::SetConsole(false);
    engine.AddSystem<platform::AnimationSystem>();
  }
};

World& TheWorld() {
  // Never destroyed: an engine going at exit would reset statics already torn down.
  static World& world = *new World;
  return world;
}

void RefusedNaming(bool ok, const std::string& error, std::string_view file) {
  if (!ok && error.find(file) == std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  switch (data[0] % 5) {
    case 0: {
      game::Economy economy;
      RefusedNaming(game::EconomyData::Parse(text, "economy.json", economy, error), error, "economy.json");
      break;
    }
    case 1: {
      game::SoldierSet soldiers;
      RefusedNaming(game::SoldierData::Parse(text, "soldiers.json", soldiers, error), error, "soldiers.json");
      break;
    }
    case 2: {
      game::SkinSet skins;
      RefusedNaming(game::SkinData::Parse(text, "skins.json", skins, error), error, "skins.json");
      break;
    }
    case 3: {
      auto settings = platform::ParticleSettings::Parse(text, &error, "fx.json");
      RefusedNaming(settings != nullptr, error, "fx.json");
      if (settings) {
        platform::GameObject* go = platform::GameObject::Create("fx");
        auto* emitter = go->AddComponent<platform::ParticleEmitter>(*settings);
        emitter->Play();
        for (int i = 0; i < 4; ++i) w.engine.Step(0.25f);
        platform::Destroy(go);
        w.engine.Step(0.25f);
      }
      break;
    }
    default: {
      auto controller = platform::AnimatorController::Parse(text, "fuzz", &error, "walker.json");
      RefusedNaming(controller != nullptr, error, "walker.json");
      break;
    }
  }
  platform::Log::ClearLines();
  return 0;
}
