/*
 * Sets up the engine, screen and scene that the UI tests share, and turns gestures into simulated
 * input with a frame after each step. SetUp must run before the builders, which lay out against
 * its 1280 x 720 screen.
 */
#include "UIFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace ui_test {

void UITest::SetUp() {
  EngineTest::SetUp();
  Screen::SetSize(1280, 720);
  engine->AddSystem<InputSystem>();
  ui = engine->AddSystem<UISystem>();
}

GameObject* UITest::MakeCanvas(int sortingOrder, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  RectTransform::Of(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<CanvasScaler>();
  // Laid out at once, so elements can be placed under the canvas by screen position before any
  // frame has run.
  UISystem::Layout();
  return go;
}

GameObject* UITest::MakeElement(Transform* parent, const std::string& name, Vector2 center, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(go);
  // Anchored at the canvas's lower-left corner, so positions read as screen pixels at 1280 x 720.
  rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, size, {0, 0});
  rt->transform()->SetPosition(center);
  rt->Apply();
  return go;
}

Button* UITest::MakeButton(Transform* parent, const std::string& name, Vector2 center, Vector2 size, int* clicks) {
  GameObject* go = MakeElement(parent, name, center, size);
  go->AddComponent<Image>();
  auto* b = go->AddComponent<Button>();
  // The counter is captured by pointer and must outlive the button's clicks; null adds no
  // listener.
  if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

void UITest::Tap(Vector2 at) {
  Input::SimulatePointerDown(at);
  Frame();
  Input::SimulatePointerUp(at);
  Frame();
}

void UITest::DragPointer(Vector2 from, Vector2 to, int steps) {
  Input::SimulatePointerDown(from);
  Frame();
  for (int i = 1; i <= steps; ++i) {
    // The last step has a fraction of exactly 1, so the pointer reaches `to` before the release.
    Input::SimulatePointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Frame();
  }
  Input::SimulatePointerUp(to);
  Frame();
}

}  // namespace ui_test
