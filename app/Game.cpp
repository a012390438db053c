#include "Game.h"

#include <chrono>
#include <cstdio>

#include "platform/core/DeviceLanguage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/core/Scene.h"
#include "platform/store/DataDir.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/PrefsSystem.h"

namespace app {
namespace {
constexpr float kHeadlessStep = 1.0f / 60;

uint64_t ChooseSeed(const Options& o) {
  if (o.seedGiven) return o.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

int RunGame(const Options& o) {
  if (o.lang == "zh") platform::DeviceLanguage::Set("zh_CN");
  if (o.lang == "en") platform::DeviceLanguage::Set("en_US");

  platform::EngineOptions eo;
  eo.headless = o.headless;
  eo.seed = ChooseSeed(o);
  eo.devMode = o.dev;
  platform::Engine engine(eo);
  platform::Log::Infof("seed {}", eo.seed);

  // Headless runs leave the player's saves alone unless a data folder is named.
  if (o.headless && o.dataDir.empty()) {
    platform::Prefs::OpenInMemory();
  } else {
    auto dir = platform::DataDir::Resolve(o.dataDir);
    platform::Prefs::Open(dir / platform::PrefsStore::kFileName);
  }
  // Systems run in the order added, within each phase of the frame.
  engine.AddSystem<platform::PhysicsSystem>();
  platform::AnimationSystem::Install(engine);
  platform::AudioSystem::Install(engine);
  engine.AddSystem<platform::PrefsSystem>();

  double seconds = o.seconds >= 0 ? o.seconds : 1.0;
  long frames = static_cast<long>(seconds / kHeadlessStep + 0.5);
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(kHeadlessStep);
  platform::Prefs::Close();
  return 0;
}

}  // namespace app
