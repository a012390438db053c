// Cost of one frame of the stress battle: the battle scene with 300 living
// enemies of every ordinary kind, the three soldiers and the crossbow
// shooting, two fires burning and 150 missiles in flight, with the HUD, health
// bars, damage numbers and effects that come with them. The update alone
// (headless, nothing drawn) for crowds of 150 to 1200, the same with four
// radius-6 nearest-enemy searches a frame, and the update with the frame drawn
// offscreen; and the frame with the searches against the same workload with no
// engine at all, frame for frame, as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "NoEngineFloor.h"
#include "content/Content.h"
#include "content/StressBattle.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "platform/systems/StandardSystems.h"

namespace {

// A sound device that plays nothing and keeps nothing, like a mixer with its
// volume down: the figures are the game's, not the headless recorder's, which
// writes down every sound it is asked to play.
class SilentDevice : public platform::AudioDevice {
 public:
  std::string_view name() const override { return "silent"; }
  void Play(const platform::AudioVoice&) override {}
  void Stop(const platform::AudioVoice&, bool) override {}
  void SetVolume(const platform::AudioVoice&) override {}
  void SetMute(const platform::AudioVoice&) override {}
  void SetPaused(const platform::AudioVoice&) override {}
};

// The engine and services of a headless run of the game, the battle content
// registered, and the stress battle set up and settled.
struct StressScene {
  std::unique_ptr<platform::Engine> engine;
  platform::RenderSystem* render = nullptr;
  bool ok = false;

  StressScene(bool drawn, const game::StressOptions& stress) {
    platform::Log::SetConsole(false);
    platform::EngineOptions options;
    options.seed = 1;
    engine = std::make_unique<platform::Engine>(options);
    platform::Prefs::OpenInMemory();
    // The game's services in the game's order, less the host and the script
    // runner, which a battle without a script leaves idle.
    platform::StandardSystemsOptions services;
    services.script = false;
    services.audioDevice = std::make_unique<SilentDevice>();
    render = platform::AddStandardSystems(*engine, std::move(services)).render;
    std::string error;
    if (!game::RegisterContent(error)) return;  // the content goes with each engine
    game::EnsureStartupObjects(false);
    ok = game::StressBattle::Setup(*engine, stress);
    engine->renderEnabled = drawn;
    // Pools, text pictures and routine frames warm up.
    for (int i = 0; i < 120; ++i) engine->Step(game::StressBattle::kFrame);
  }
  ~StressScene() {
    engine.reset();
    platform::Prefs::Close();
  }
};

void Run(benchmark::State& state, bool drawn, const game::StressOptions& stress) {
  StressScene scene(drawn, stress);
  if (!scene.ok) {
    state.SkipWithError("the stress battle did not start (see the log)");
    return;
  }
  const long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    scene.engine->Step(game::StressBattle::kFrame);
    ++frames;
  }
  const double allocs = static_cast<double>(bench_support::allocations.load() - before);
  const game::StressResult r = game::StressBattle::Count();
  state.counters["allocs_per_frame"] = allocs / static_cast<double>(frames);
  state.counters["enemies"] = r.enemies;
  state.counters["missiles"] = r.missiles;
  state.counters["soldiers"] = r.soldiers;
  state.counters["fires"] = r.fires;
  state.counters["searches"] = r.searches;
  if (drawn) {
    state.counters["draw_calls"] = scene.render->stats().drawCalls;
    state.counters["sprites"] = scene.render->stats().spritesDrawn;
  }
}

// The argument is the crowd's size.
void BM_StressBattleUpdate(benchmark::State& state) {
  Run(state, false, {static_cast<int>(state.range(0)), 0});
}
void BM_StressBattleUpdateWithSearches(benchmark::State& state) {
  Run(state, false, {static_cast<int>(state.range(0)), 4});
}
void BM_StressBattleUpdateAndDraw(benchmark::State& state) { Run(state, true, {}); }

// One frame of the stress battle with four searches, then one frame of the
// no-engine floor, timed each on its own, so that a machine's load drifting
// during the run moves both: `ratio` is ours over the floor.
void BM_StressRatioToFloor(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  StressScene scene(false, {enemies, 4});
  if (!scene.ok) {
    state.SkipWithError("the stress battle did not start (see the log)");
    return;
  }
  bench_support::NoEngineFloor floor(enemies);
  for (int i = 0; i < 120; ++i) floor.Step();
  using Clock = std::chrono::steady_clock;
  double ours = 0, bare = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    scene.engine->Step(game::StressBattle::kFrame);
    const Clock::time_point t1 = Clock::now();
    floor.Step();
    const Clock::time_point t2 = Clock::now();
    ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
    bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(floor.checksum);
  const double frames = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours / frames;
  state.counters["floor_us"] = bare / frames;
  state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}

// Fixed frame counts: one battle per benchmark, set up once.
BENCHMARK(BM_StressBattleUpdate)->Arg(150)->Arg(300)->Arg(600)->Arg(1200)->Iterations(2400)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_StressBattleUpdateWithSearches)->Arg(300)->Iterations(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressBattleUpdateAndDraw)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressRatioToFloor)->Arg(300)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
