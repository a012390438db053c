// Cost of the user interface per frame, headless: a home screen of panels,
// buttons with labels and a scroll list, with the pointer moving over it and
// tapping; and the pointer-over test game code asks every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace {

GameObject* Element(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                    Vector2 at) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform::Of(go)->Set(anchorMin, anchorMax, {0.5f, 0.5f}, size, at);
  return go;
}

struct Home {
  Engine engine;
  int clicks = 0;
  Home() {
    Log::SetConsole(false);
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UISystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // Three panels of 16 buttons each, every button with a picture and a caption.
    for (int p = 0; p < 3; ++p) {
      GameObject* panel = Element(canvas->transform(), "Panel", {0, 0}, {1, 1}, {-40.0f * p, -40.0f * p}, {});
      panel->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.2f, 0.8f};
      panel->AddComponent<CanvasGroup>();
      for (int b = 0; b < 16; ++b) {
        GameObject* btn = Element(panel->transform(), "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 60},
                                  {-450.0f + 130 * (b % 8), -100.0f + 140 * (b / 8) + 20 * p});
        btn->AddComponent<Image>();
        btn->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        GameObject* caption = Element(btn->transform(), "Caption", {0, 0}, {1, 1}, {}, {});
        caption->AddComponent<Text>()->text = "按钮 Button";
      }
    }
    GameObject* bar = Element(canvas->transform(), "Bar", {0.5f, 1}, {0.5f, 1}, {400, 30}, {0, -40});
    auto* fill = bar->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.6f);
    GameObject* view = Element(canvas->transform(), "List", {1, 0.5f}, {1, 0.5f}, {300, 500}, {-200, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Element(view->transform(), "Content", {0, 1}, {1, 1}, {0, 30 * 60}, {0, -900});
    scroll->content = RectTransform::Of(content);
    for (int i = 0; i < 30; ++i) {
      GameObject* row = Element(content->transform(), "Row", {0, 1}, {1, 1}, {-10, 56}, {0, -30.0f - 60 * i});
      row->AddComponent<Image>();
      Element(row->transform(), "Label", {0, 0}, {1, 1}, {}, {})->AddComponent<Text>()->text = "第 1 行";
    }
    engine.RunFrames(3);
  }
};

// Pointer sweeping the screen, with a tap every 30 frames.
void BM_UIFrame(benchmark::State& state) {
  Home home;
  long frame = 0;
  long long before = 0;
  for (auto _ : state) {
    if (frame == 120) before = bench_support::allocations.load();  // warm: lists and caches grown
    float x = static_cast<float>((frame * 7) % 1280);
    float y = static_cast<float>((frame * 3) % 720);
    if (frame % 30 == 0)
      Input::SimulatePointerDown({x, y});
    else if (frame % 30 == 1)
      Input::SimulatePointerUp({x, y});
    else
      Input::SimulatePointerMove({x, y});
    home.engine.Step(1.0f / 60);
    ++frame;
  }
  if (frame > 120)
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(frame - 120);
  state.counters["clicks"] = home.clicks;
}
BENCHMARK(BM_UIFrame)->MinTime(0.5);

// The same screen with nobody touching it: the frame the interface costs
// while a battle plays underneath it.
void BM_UIFrameNoInput(benchmark::State& state) {
  Home home;
  Input::SimulatePointerMove({640, 360});
  home.engine.Step(1.0f / 60);
  for (auto _ : state) home.engine.Step(1.0f / 60);
}
BENCHMARK(BM_UIFrameNoInput);

// No input, and one caption's colour and one button's position animated every
// frame, as a pulsing button does: the layout runs, the pointer look-up too.
void BM_UIFrameNoInputOneTween(benchmark::State& state) {
  Home home;
  Input::SimulatePointerMove({640, 360});
  home.engine.Step(1.0f / 60);
  GameObject* button = nullptr;
  for (Canvas* c : Canvas::Ordered())
    if (Transform* t = c->transform()->Find("Panel/Button")) button = t->gameObject();
  if (!button) {
    state.SkipWithError("no button to animate");
    return;
  }
  Vector3 at = button->transform()->localPosition();
  long frame = 0;
  for (auto _ : state) {
    button->transform()->SetLocalPosition(at + Vector3{static_cast<float>(frame % 7), 0, 0});
    home.engine.Step(1.0f / 60);
    ++frame;
  }
}
BENCHMARK(BM_UIFrameNoInputOneTween);

void BM_PointerOverInterface(benchmark::State& state) {
  Home home;
  long i = 0;
  for (auto _ : state) {
    Input::SimulatePointerMove({static_cast<float>((i * 13) % 1280), static_cast<float>((i * 7) % 720)});
    benchmark::DoNotOptimize(EventSystem::current()->IsPointerOverGameObject());
    ++i;
  }
}
BENCHMARK(BM_PointerOverInterface);

}  // namespace

BENCHMARK_MAIN();
