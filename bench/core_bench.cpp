// Frame dispatch and routine costs of the engine core.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

using namespace platform;

namespace {
// Shared by the three benchmarks, so their items-per-second figures compare directly: one timed
// iteration counts as 10000 items.
constexpr int kCount = 10000;

// The same small piece of work, once as a component and once as plain data.
struct Mover {
  float x = 0, v = 1;
  void Step(float dt) { x += v * dt; }
};

class MoverComponent : public Component {
 public:
  Mover m;

 protected:
  // Passes the same constant as the plain loop instead of the engine's frame time, so both do
  // equal arithmetic per item and the difference is the cost of dispatch.
  void Update() override { m.Step(0.016f); }
};

class Waiter : public Component {
 public:
  Routine Loop() {
    // The loop has no exit, so a routine started once stays alive and the timed frames contain
    // resumes, not starts or finishes.
    for (;;) co_await NextFrame();
  }
};

void BM_PlainLoopReference(benchmark::State& state) {
  std::vector<Mover> movers(kCount);
  for (auto _ : state) {
    for (auto& m : movers) m.Step(0.016f);
    // Makes the compiler assume the movers are read and memory has changed; otherwise it could
    // drop or merge the stores of successive passes.
    benchmark::DoNotOptimize(movers.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLoopReference);

void BM_UpdateDispatch(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  for (int i = 0; i < kCount; ++i) GameObject::Create("m")->AddComponent<MoverComponent>();
  engine.Step(0.001f);  // Start runs once
  // Read after creation and the first frame, so setup allocations stay out of the average.
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(0.001f);  // below the fixed step: a frame of Update and LateUpdate only
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(frames);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateDispatch);

void BM_RoutineResume(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  auto* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  for (int i = 0; i < kCount; ++i) w->StartCoroutine(w->Loop());
  // Keeps the first step after the 10000 starts out of both the timing and the allocation count.
  engine.Step(0.001f);
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(0.001f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(frames);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineResume);

}  // namespace

BENCHMARK_MAIN();
