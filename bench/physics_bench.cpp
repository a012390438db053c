// Cost of the physics queries in a busy battle: 500 colliders moving every
// frame, 600 circle casts (reach checks, blasts, target searches) and 300
// segment casts (missiles' per-frame hit tests) per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

namespace {

constexpr int kColliders = 500;
constexpr int kCircleCasts = 600;
constexpr int kSegmentCasts = 300;
// The battlefield seen by the camera, in world units.
constexpr float kHalfWidth = 6, kHalfHeight = 10;

struct Battle {
  Engine engine;
  std::vector<Transform*> movers;
  std::vector<Vector2> velocity;
  std::vector<Vector2> castPoints, segmentStarts;

  Battle() {
    Log::SetConsole(false);
    engine.AddSystem<PhysicsSystem>();
    Random::InitState(7);
    for (int i = 0; i < kColliders; ++i) {
      auto* go = GameObject::Create("body");
      go->layer = i % 4;
      go->transform()->SetPosition(
          {Random::Range(-kHalfWidth, kHalfWidth), Random::Range(-kHalfHeight, kHalfHeight)});
      if (i % 2 == 0) {
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>(Vector2{0.8f, 1.2f}, Vector2{0, 0.3f});
      } else {
        go->AddComponent<CircleCollider2D>(0.25f);
      }
      movers.push_back(go->transform());
      velocity.push_back({Random::Range(-1.0f, 1.0f), Random::Range(-3.0f, -0.5f)});
    }
    for (int i = 0; i < kCircleCasts; ++i)
      castPoints.push_back({Random::Range(-kHalfWidth, kHalfWidth), Random::Range(-kHalfHeight, kHalfHeight)});
    for (int i = 0; i < kSegmentCasts; ++i)
      segmentStarts.push_back({Random::Range(-kHalfWidth, kHalfWidth), Random::Range(-kHalfHeight, kHalfHeight)});
  }

  // Everything walks down the field and comes back in at the top.
  void Move(float dt) {
    for (size_t i = 0; i < movers.size(); ++i) {
      Vector3 p = movers[i]->position() + Vector3(velocity[i] * dt);
      if (p.y < -kHalfHeight) p.y += 2 * kHalfHeight;
      if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity[i].x = -velocity[i].x;
      movers[i]->SetPosition(p);
    }
  }
};

void Report(benchmark::State& state, long long allocationsBefore, long frames, long long hits) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - allocationsBefore) / static_cast<double>(frames);
  state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(frames);
}

// The reference: the same frames with the colliders moving and synced, no queries.
void BM_MovingCollidersOnly(benchmark::State& state) {
  Battle b;
  const float dt = 1.0f / 60;
  b.engine.Step(dt);
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    b.Move(dt);
    b.engine.Step(dt);
    ++frames;
  }
  Report(state, before, frames, 0);
}
BENCHMARK(BM_MovingCollidersOnly)->Unit(benchmark::kMicrosecond);

// One battle frame: move, step (sync), then the frame's queries through the
// fill-a-vector variants. `range(0)` is the circle radius in tenths of a unit.
void BM_BattleFrameQueries(benchmark::State& state) {
  Battle b;
  const float dt = 1.0f / 60;
  const float radius = static_cast<float>(state.range(0)) / 10;
  const int enemies = 0b0011;  // two of the four layers
  std::vector<RaycastHit2D> hits;
  std::vector<Collider2D*> colliders;
  b.engine.Step(dt);
  // Grow the result vectors to their steady size before counting.
  for (int warm = 0; warm < 3; ++warm)
    for (Vector2 p : b.castPoints) {
      Physics2D::CircleCastNonAlloc(p, radius, {}, hits, 0, enemies);
      Physics2D::OverlapCircleNonAlloc(p, radius, colliders, enemies);
    }
  long long before = bench_support::allocations.load();
  long frames = 0;
  long long total = 0;
  for (auto _ : state) {
    b.Move(dt);
    b.engine.Step(dt);
    for (int i = 0; i < kCircleCasts; ++i)
      total += Physics2D::CircleCastNonAlloc(b.castPoints[static_cast<size_t>(i)], radius, {}, hits, 0, enemies);
    for (int i = 0; i < kSegmentCasts; ++i) {
      Vector2 a = b.segmentStarts[static_cast<size_t>(i)];
      total += Physics2D::LinecastNonAlloc(a, a + Vector2{0.05f, 0.35f}, hits, enemies);  // 20 units/s at 60 fps
    }
    benchmark::DoNotOptimize(hits.data());
    ++frames;
  }
  Report(state, before, frames, total);
}
BENCHMARK(BM_BattleFrameQueries)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
