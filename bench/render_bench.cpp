// Cost of drawing a frame offscreen (the software renderer, as on CI): a busy
// battle's sprites, texts and particles, a screen of user interface, and a
// text that changes every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"

using namespace platform;

namespace {

// A few coloured sprites in a scratch assets folder.
void WriteAssets() {
  // A scene is built each time a benchmark function runs, so the flag limits the file writing and
  // the environment change to once per process.
  static bool done = false;
  if (done) return;
  done = true;
  auto dir = std::filesystem::temp_directory_path() / "fd-render-bench";
  std::filesystem::create_directories(dir / "sprites");
  const char* colours[] = {"#e53935", "#43a047", "#1e88e5"};
  for (int i = 0; i < 3; ++i) {
    // Gives s0.svg to s2.svg, which the benchmarks name without the extension, as in "sprites/s0".
    std::ofstream out(dir / "sprites" / fmt::format("s{}.svg", i));
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
        << "<circle cx=\"32\" cy=\"32\" r=\"28\" fill=\"" << colours[i] << "\"/></svg>";
  }
  ::setenv("FD_ASSETS", dir.c_str(), 1);
}

struct Scene {
  Engine engine;
  RenderSystem* render;
  Scene() {
    Log::SetConsole(false);
    // Comes before the render system is added, so FD_ASSETS already points at the scratch folder
    // when that system is created.
    WriteAssets();
    render = engine.AddSystem<RenderSystem>();
    engine.renderEnabled = true;
    auto* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 3.8f;
  }
};

// Draw calls and sprites are read once, after the timed loop, and reported as they stand; only the
// allocations are divided by the frame count.
void Report(benchmark::State& state, Scene& s, long long allocsBefore, long frames) {
  state.counters["draw_calls"] = s.render->stats().drawCalls;
  state.counters["sprites"] = s.render->stats().spritesDrawn;
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - allocsBefore) / static_cast<double>(frames);
}

// 500 enemies and effects in three kinds, 30 world labels, 200 particles.
void BM_BattleFrame(benchmark::State& state) {
  Scene s;
  for (int i = 0; i < 500; ++i) {
    auto* go = GameObject::Create("e");
    // A grid of 25 columns and 20 rows; the integer division picks the row. For i = 499 the
    // position is x = -6.5 + 24 * 0.55 = 6.7, y = -3.5 + 19 * 0.37 = 3.53.
    go->transform()->SetPosition({-6.5f + (i % 25) * 0.55f, -3.5f + (i / 25) * 0.37f});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = fmt::format("sprites/s{}", i % 3);
    sr->size = {0.5f, 0.5f};
    // Cycling by 7 here and by 3 for the picture gives 21 combinations, so each sorting order
    // holds all three pictures and sprites created one after another differ in both.
    sr->sortingOrder = i % 7;
  }
  for (int i = 0; i < 30; ++i) {
    auto* t = GameObject::Create("t")->AddComponent<TextMesh>();
    t->transform()->SetPosition({-6 + (i % 10) * 1.3f, 2.5f + (i / 10) * 0.4f});
    t->text = fmt::format("-{}", 10 + i);
  }
  ParticleSettings ps;
  // With automatic play off, the particles come from the single Emit below, which asks for exactly
  // the maximum of 200.
  ps.playOnEnable = false;
  ps.maxParticles = 200;
  ps.radius = 3;
  auto* emitter = GameObject::Create("fx")->AddComponent<ParticleEmitter>(ps);
  emitter->Emit(200);
  // Two untimed frames keep first-use work out of the timing and the allocation count.
  s.engine.Step(1.0f / 60);
  s.engine.Step(1.0f / 60);
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    s.engine.Step(1.0f / 60);
    ++frames;
  }
  Report(state, s, before, frames);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

// A home screen's worth of panels: rects, icons, labels and a scroll list.
void BM_InterfaceFrame(benchmark::State& state) {
  Scene s;
  // The callback captures nothing, so it depends on no local of this function. It is registered
  // once, and the timed loop does nothing but step the engine.
  s.render->AddOverlay(0, [] {
    // Cells are 120 by 60 and panels 110 by 50, leaving gaps of 10. The last panel, i = 99, starts
    // at 1090, 550 and ends at 1200, 600.
    for (int i = 0; i < 100; ++i) Draw2D::FillRect({10.0f + (i % 10) * 120, 10.0f + (i / 10) * 60, 110, 50}, Color(0, 0, 0, 0.4f));
    for (int i = 0; i < 100; ++i)
      Draw2D::DrawSprite(i % 2 ? "sprites/s0" : "sprites/s1", {14.0f + (i % 10) * 120, 14.0f + (i / 10) * 60, 40, 40});
    // Must be matched by the PopClip below. The last label, i = 49, ends at y = 20 + 4 * 60 + 40 =
    // 300, so no label's rectangle reaches the clip's edge at 600.
    Draw2D::PushClip({0, 0, 1280, 600});
    for (int i = 0; i < 50; ++i)
      Draw2D::DrawText(i % 2 ? "领取 Claim" : "金币 Coins", {60.0f + (i % 10) * 120, 20.0f + (i / 10) * 60, 60, 40},
                       TextStyle{18, Color::White()});
    Draw2D::PopClip();
    // Drawn after the clip is popped: it spans y from 600 to 700, just below the clipped area, and
    // would be cut away inside it.
    Draw2D::DrawSpriteFilled("sprites/s2", {1100, 600, 100, 100}, Color::White(), FillMethod::Radial360,
                             FillOrigin::RadialTop, 0.6f);
  });
  s.engine.Step(1.0f / 60);
  s.engine.Step(1.0f / 60);
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    s.engine.Step(1.0f / 60);
    ++frames;
  }
  Report(state, s, before, frames);
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMillisecond);

// The price of one text picture: a score label that changes every frame.
void BM_ChangingText(benchmark::State& state) {
  Scene s;
  auto* t = GameObject::Create("score")->AddComponent<TextMesh>();
  t->fontSize = 40;
  int n = 0;
  for (auto _ : state) {
    // The counter makes each frame's string new within the run, so a picture kept from an earlier
    // frame cannot serve.
    t->text = fmt::format("得分 {}", n++);
    s.engine.Step(1.0f / 60);
  }
  // No step is taken before the loop, so the first frame's text rendering is part of this average.
  state.counters["renders_per_frame"] =
      static_cast<double>(s.render->textRenders()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChangingText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
