// Cost of the animation pass in a busy battle: walkers' animators with sprite,
// position and colour tracks changing state under triggers and bools; panel
// tweens and endless sequences with a few made and killed every frame; looping
// particle emitters (sparks, smoke, poison clouds). Reports allocations per frame,
// which should be 0 once the pools are warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"

using namespace platform;

namespace {

// Track paths start below the object that carries the Animator, so the benchmarks must build a
// child named `body` and, under it, `arm`. The parameter names are the ones poke() sets by string;
// a rename has to be made in both places.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "speed", "type": "float", "default": 1}, {"name": "isDead", "type": "bool"},
                 {"name": "hit", "type": "trigger"}, {"name": "melee", "type": "trigger"}],
  "entry": "Walk",
  "clips": [
    {"name": "Walk", "length": 0.6, "loop": true, "tracks": [
      {"path": "body", "property": "sprite", "keys": [[0, "sprites/enemies/walker_walk1"], [0.15, "sprites/enemies/walker_walk2"],
                                                      [0.3, "sprites/enemies/walker_walk3"], [0.45, "sprites/enemies/walker_walk4"]]},
      {"path": "body", "property": "position", "keys": [[0, [0, 0]], [0.3, [0, 0.06]], [0.6, [0, 0]]]}],
     "events": [{"name": "Step", "time": 0.3}]},
    {"name": "Hit", "length": 0.2, "tracks": [{"path": "body", "property": "color", "keys": [[0, "#ff4040"], [0.2, "#ffffff"]]}]},
    {"name": "Attack", "length": 0.5, "tracks": [{"path": "body/arm", "property": "rotation", "keys": [[0, 0], [0.25, -80], [0.5, 0]]}],
     "events": [{"name": "Strike", "time": 0.25}]},
    {"name": "Die", "length": 0.8, "tracks": [{"path": "body", "property": "alpha", "keys": [[0, 1], [0.8, 0]]}]}
  ],
  "states": [{"name": "Walk", "clip": "Walk", "speedParam": "speed"}, {"name": "Hit", "clip": "Hit"},
             {"name": "Attack", "clip": "Attack"}, {"name": "Die", "clip": "Die"}],
  "transitions": [
    {"from": "*", "to": "Die", "when": [{"param": "isDead", "is": true}]},
    {"from": "*", "to": "Hit", "when": [{"param": "hit"}]},
    {"from": "Hit", "to": "Walk"},
    {"from": "Walk", "to": "Attack", "when": [{"param": "melee"}]},
    {"from": "Attack", "to": "Walk"},
    {"from": "Die", "to": "Walk", "when": [{"param": "isDead", "is": false}]}
  ]
})";

// The counter covers the whole process, so the figure takes in whatever was allocated between the
// caller's snapshot and this call: 30 allocations over 1000 frames give 0.03. The snapshot has to
// come after setup and warm-up, or their allocations are spread over the timed frames.
void Report(benchmark::State& state, long long allocationsBefore, long frames) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - allocationsBefore) / static_cast<double>(frames);
}

// Adds just the animation system to its engine, so Step() is timed without the game's other
// systems. The fixed seed repeats the same random speeds and positions in every run. Each
// benchmark declares it first, so that the engine outlives the lists of object pointers.
struct Scene {
  Engine engine;
  Scene() {
    Log::SetConsole(false);
    engine.AddSystem<AnimationSystem>();
    Random::InitState(3);
  }
};

// `range(0)` walkers, each hit, striking or dying now and then.
void BM_Animators(benchmark::State& state) {
  Scene s;
  std::string error;
  auto controller = AnimatorController::Parse(kWalker, "walker", &error);
  std::vector<Animator*> walkers;
  for (int i = 0; i < state.range(0); ++i) {
    auto* root = GameObject::Create("walker");
    auto* body = GameObject::Create("body", root->transform());
    body->AddComponent<SpriteRenderer>();
    GameObject::Create("arm", body->transform());
    auto* a = root->AddComponent<Animator>();
    a->SetController(controller);
    a->SetFloat("speed", Random::Range(0.5f, 1.5f));
    walkers.push_back(a);
  }
  const float dt = 1.0f / 60;
  // Each walker runs through a cycle of 240 frames, four seconds: hit at 0, melee at 60, dead at
  // 120, alive again at 180. The shift of 7 frames per walker spreads the events; walker 10 is hit
  // at frame 170, as 170 + 70 is 240. Since 7 and 240 share no factor, even with 400 walkers at
  // most two are at the same step of the cycle.
  auto poke = [&](long frame) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      long k = (frame + static_cast<long>(i) * 7) % 240;
      if (k == 0) walkers[i]->SetTrigger("hit");
      if (k == 60) walkers[i]->SetTrigger("melee");
      if (k == 120) walkers[i]->SetBool("isDead", true);
      if (k == 180) walkers[i]->SetBool("isDead", false);
    }
  };
  long frame = 0;
  // Two whole cycles, so each walker has met its four events twice before anything is counted.
  // `frame` runs on into the timed loop, which keeps the cycle unbroken.
  for (; frame < 480; ++frame) {
    poke(frame);
    s.engine.Step(dt);
  }
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    poke(frame++);
    s.engine.Step(dt);
    ++frames;
  }
  Report(state, before, frames);
}
BENCHMARK(BM_Animators)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// `range(0)` walkers of which 20 are switched off and 20 on again every frame,
// as a battle's pooled hit effects, blood decals and floating numbers are: the
// cost of joining and leaving the animation pass on top of the walk itself.
void BM_AnimatorsSwitching(benchmark::State& state) {
  Scene s;
  std::string error;
  auto controller = AnimatorController::Parse(kWalker, "walker", &error);
  std::vector<GameObject*> walkers;
  for (int i = 0; i < state.range(0); ++i) {
    auto* root = GameObject::Create("walker");
    auto* body = GameObject::Create("body", root->transform());
    body->AddComponent<SpriteRenderer>();
    GameObject::Create("arm", body->transform());
    root->AddComponent<Animator>()->SetController(controller);
    walkers.push_back(root);
  }
  const float dt = 1.0f / 60;
  const size_t n = walkers.size();
  // Two windows of 20 move round the list, half a list apart. With 400 walkers, frame 0 switches
  // off 0 to 19 and frame 10 switches them on again, so each is off for ten frames and on for ten,
  // and from frame 9 on 200 are off at a time.
  auto churn = [&](long frame) {
    for (size_t k = 0; k < 20; ++k) {
      walkers[(static_cast<size_t>(frame) * 20 + k) % n]->SetActive(false);
      walkers[(static_cast<size_t>(frame) * 20 + k + n / 2) % n]->SetActive(true);
    }
  };
  long frame = 0;
  // Six rounds of 20 frames, well past the first ten, in which the walkers being switched on were
  // still active.
  for (; frame < 120; ++frame) {
    churn(frame);
    s.engine.Step(dt);
  }
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    churn(frame++);
    s.engine.Step(dt);
    ++frames;
  }
  Report(state, before, frames);
}
BENCHMARK(BM_AnimatorsSwitching)->Arg(400)->Unit(benchmark::kMicrosecond);

// 150 buttons wobbling for ever, 50 endless restart sequences, and two short pops
// made (and one killed) every frame, as panels open and close.
void BM_Tweens(benchmark::State& state) {
  Scene s;
  std::vector<Transform*> items;
  for (int i = 0; i < 200; ++i) items.push_back(GameObject::Create("button")->transform());
  for (int i = 0; i < 150; ++i)
    Tween::RotateLocal(items[static_cast<size_t>(i)], 20, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  // One round lasts 0.82 s, about 49 frames, so the 120 frames of warm-up already take in two
  // restarts.
  for (int i = 150; i < 200; ++i)
    Sequence::Create()
        .Append(Tween::Scale(items[static_cast<size_t>(i)], 1.5f, 0.1f))
        .Append(Tween::Scale(items[static_cast<size_t>(i)], 0.8f, 0.12f))
        .Append(Tween::Scale(items[static_cast<size_t>(i)], 1.0f, 0.1f))
        .AppendInterval(0.5f)
        .SetLoops(-1);
  const float dt = 1.0f / 60;
  std::vector<Transform*> pops;
  for (int i = 0; i < 40; ++i) pops.push_back(GameObject::Create("pop")->transform());
  Tween last;
  int done = 0;
  // Each pop comes round after 40 frames, longer than the 30 frames its move takes, so moves do
  // not pile up on one transform. The scale made here gets a single step before the next call
  // kills it, while about 30 moves are under way at a time.
  auto churn = [&](long frame) {
    Transform* t = pops[static_cast<size_t>(frame % 40)];
    last.Kill();
    last = Tween::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBounce).OnComplete([&done] { ++done; });
    Tween::MoveLocalY(t, -1100, 0.5f).SetEase(Ease::OutQuint);
  };
  long frame = 0;
  for (; frame < 120; ++frame) {
    churn(frame);
    s.engine.Step(dt);
  }
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    churn(frame++);
    s.engine.Step(dt);
    ++frames;
  }
  benchmark::DoNotOptimize(done);
  Report(state, before, frames);
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

// `range(0)` looping emitters of 40 particles a second, living 1 to 1.5 s.
void BM_Particles(benchmark::State& state) {
  Scene s;
  ParticleSettings cloud;
  cloud.loop = true;
  cloud.rate = 40;
  // Above what the rate can fill: 40 a second living at most 1.5 s makes about 60 at once, so the
  // cap does not hold emission back.
  cloud.maxParticles = 80;
  cloud.lifetime = {1, 1.5f};
  cloud.speed = {0.2f, 1};
  cloud.spread = 360;
  cloud.radius = 0.3f;
  cloud.gravity = {0, 0.5f};
  cloud.drag = 0.3f;
  cloud.sizeOverLife = {{0, 0.5f}, {1, 1.5f}};
  cloud.colorOverLife = {{0, Color(1, 1, 1, 0)}, {0.3f, Color(1, 1, 1, 0.6f)}, {1, Color(1, 1, 1, 0)}};
  std::vector<ParticleEmitter*> emitters;
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = GameObject::Create("cloud");
    go->transform()->SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-8.0f, 8.0f)});
    emitters.push_back(go->AddComponent<ParticleEmitter>(cloud));
  }
  const float dt = 1.0f / 60;
  // Three seconds, twice the longest life, so particles die about as fast as they are born before
  // counting starts.
  for (int i = 0; i < 180; ++i) s.engine.Step(dt);
  long long before = bench_support::allocations.load();
  long frames = 0;
  // Summed over emitters and frames, then divided by the frames, so the counter is the mean number
  // in the whole scene: about 500 for ten emitters, at 40 a second and a mean life of 1.25 s.
  long long live = 0;
  for (auto _ : state) {
    s.engine.Step(dt);
    for (auto* e : emitters) live += e->particleCount();
    ++frames;
  }
  // Comes before the next counter is added, since adding it may allocate and would be charged to
  // the frames.
  Report(state, before, frames);
  state.counters["particles"] = static_cast<double>(live) / static_cast<double>(frames);
}
BENCHMARK(BM_Particles)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
