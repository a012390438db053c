/*
 * Exercises sliders, buttons, opacity groups and scroll views through simulated pointer input and
 * direct setters, and the listener list of Event by itself. The control tests build a small tree
 * on a canvas, post a pointer event, run a frame so that it is handled, and then read the
 * control's state. The canvas scale is 1 here, so a pointer position in pixels converts directly
 * into canvas units and the expected values follow from the geometry.
 */
#include <cmath>
#include <limits>

#include "UIFixture.h"
#include "platform/ui/Event.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

using namespace platform;
using ui_test::UITest;

namespace {

class ControlsTest : public UITest {
 protected:
  // A horizontal slider 400 wide at the screen centre, with a fill area and a handle.
  Slider* MakeSlider(GameObject* canvas) {
    GameObject* go = MakeElement(canvas->transform(), "Slider", {640, 360}, {400, 20});
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    GameObject* area = GameObject::Create("Fill Area", go->transform());
    // The area covers the whole slider, so a value maps straight onto the slider's 400 units with
    // no margin at the ends.
    RectTransform::Of(area)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* fill = GameObject::Create("Fill", area->transform());
    RectTransform::Of(fill)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    GameObject* handle = GameObject::Create("Handle", area->transform());
    // Anchored to the area's left edge over its full height, with a fixed width of 20.
    RectTransform::Of(handle)->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {0, 0});
    handle->AddComponent<Image>();
    slider->fillRect = RectTransform::Of(fill);
    slider->handleRect = RectTransform::Of(handle);
    slider->SetValue(0);
    return slider;
  }
};

TEST_F(ControlsTest, FillAmountAndSliderValuesStayInsideTheirRange) {
  GameObject* canvas = MakeCanvas();
  auto* image = MakeElement(canvas->transform(), "Bar", {640, 600}, {300, 30})->AddComponent<Image>();
  image->type = Image::Type::Filled;
  Slider* slider = MakeSlider(canvas);
  std::vector<float> heard;
  // Added after MakeSlider has set the value to 0, so that setup is not in the list.
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float in, out;
  };
  // The order matters: each result differs from the one before it, so all six calls must notify.
  // NaN follows 1 for this reason, since its result of 0 would not be heard after another 0.
  const Case cases[] = {{0.376f, 0.376f}, {-0.5f, 0}, {1.7f, 1}, {nan, 0}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    image->SetFillAmount(c.in);
    slider->SetValue(c.in);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
    EXPECT_FLOAT_EQ(slider->value(), c.out) << c.in;
  }
  EXPECT_EQ(heard, (std::vector<float>{0.376f, 0, 1, 0, 1, 0})) << "told only when the value changed";

  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(heard.size(), 6u);
  // The bounds are swapped into 2 to 10, and the value of 0.5, now below the range, is pulled up
  // to 2.
  slider->SetRange(10, 2);  // given the wrong way round
  EXPECT_FLOAT_EQ(slider->minValue(), 2);
  EXPECT_FLOAT_EQ(slider->maxValue(), 10);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  slider->wholeNumbers = true;
  slider->SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider->value(), 7);
  // 6.6 was rounded to 7, which is 5 steps above the minimum of 2 in a range of 8.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 5.0f / 8);
}

TEST_F(ControlsTest, SliderShowsItsValueAndFollowsThePointer) {
  GameObject* canvas = MakeCanvas();
  Slider* slider = MakeSlider(canvas);
  slider->SetValue(0.25f);
  Vector2 corners[4];
  slider->fillRect->GetWorldCorners(corners);
  // The slider reaches from 640 - 200 = 440 to 840, so a quarter of its 400 units ends at 540.
  EXPECT_FLOAT_EQ(corners[0].x, 440);
  EXPECT_FLOAT_EQ(corners[2].x, 540) << "the fill covers a quarter";
  EXPECT_FLOAT_EQ(slider->handleRect->transform()->position().x, 540);

  // The press lands on the track, away from the handle at 540, and the value jumps there: (740 -
  // 440) / 400 = 0.75.
  Input::SimulatePointerDown({740, 360});  // three quarters along
  Frame();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
  // At y 380 the pointer is also above the track, which ends at 370. A drag that has begun goes on
  // outside the control.
  Input::SimulatePointerMove({1000, 380});  // past the end, first pixels of a drag included
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Input::SimulatePointerMove({560, 380});
  Frame();
  // (560 - 440) / 400 = 0.3.
  EXPECT_NEAR(slider->value(), 0.3f, 1e-5f);
  Input::SimulatePointerUp({560, 380});
  Frame();

  slider->SetInteractable(false);  // a progress bar
  // The tap is at the left end, so a slider that still answered would drop to 0.
  Tap({440, 360});
  EXPECT_NEAR(slider->value(), 0.3f, 1e-5f);
}

TEST_F(ControlsTest, ButtonTintShowsItsState) {
  GameObject* canvas = MakeCanvas();
  Button* b = MakeButton(canvas->transform(), "Play", {640, 360}, {200, 80}, nullptr);
  auto* image = b->GetComponent<Image>();
  image->color = Color{1, 0.5f, 0, 1};
  Frame();
  EXPECT_EQ(b->currentState(), Selectable::State::Normal);
  EXPECT_EQ(image->tintedColor(), image->color);

  Input::SimulatePointerDown({640, 360});
  Frame();
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  // The tint is multiplied into the image's own colour, which stays unchanged.
  EXPECT_EQ(image->tintedColor(), image->color * b->colors.pressedColor);
  Input::SimulatePointerUp({640, 360});
  Frame();
  // The pointer is still over the button after the release, so it does not go back to Normal.
  EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);

  b->SetInteractable(false);
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
  EXPECT_FLOAT_EQ(image->tintedColor().a, 0.5f) << "a disabled button looks faded";
  // Made usable again first, so that the Disabled below can only come from the group on the
  // canvas.
  b->SetInteractable(true);
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
}

TEST_F(ControlsTest, OpacityMultipliesDownTheTree) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement(canvas->transform(), "Panel", {640, 360}, {400, 400});
  GameObject* form = MakeElement(panel->transform(), "Form", {640, 360}, {300, 300});
  GameObject* dialog = MakeElement(form->transform(), "Dialog", {640, 360}, {100, 100});
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* formGroup = form->AddComponent<CanvasGroup>();
  formGroup->SetAlpha(0.4f);
  // The dialog has no group of its own. Its opacity is the product of the groups above it: 0.5 *
  // 0.4 = 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::Combined(dialog).alpha, 0.2f);
  formGroup->ignoreParentGroups = true;
  // The form's own 0.4 still counts; only the panel's 0.5 above it is left out.
  EXPECT_FLOAT_EQ(CanvasGroup::Combined(dialog).alpha, 0.4f);
  formGroup->SetAlpha(3);
  EXPECT_FLOAT_EQ(formGroup->alpha(), 1);
}

TEST_F(ControlsTest, ScrollViewPositionsDragsAndGlides) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeElement(canvas->transform(), "View", {640, 360}, {400, 400});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", view->transform());
  RectTransform* c = RectTransform::Of(content);
  // The content is 1200 high in a view of 400, which leaves 800 to scroll. Pinned at the top, its
  // anchored y is the distance scrolled, from 0 to 800.
  c->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 1200}, {0, 0});  // a long list hanging from the top
  scroll->content = c;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Without inertia the content stays exactly where a drag leaves it, so the drags below can be
  // checked to the unit.
  scroll->inertia = false;
  Frame();

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";
  // Position 1 is the top and 0 the bottom, so y is (1 - position) * 800.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, 800) << "the bottom of the list reaches the bottom of the view";
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, 400);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);

  // Dragged past the top, a clamped view stops at the end.
  DragPointer({640, 300}, {640, 100}, 4);
  // The pointer went down by 200, taking the content from 400 to 200. The next drag of 300 would
  // reach -100 and is held at 0.
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, 200);
  DragPointer({640, 300}, {640, 0}, 4);
  Run(1);
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // A flick keeps the list gliding after the release, slowing to a stop.
  scroll->inertia = true;
  Input::SimulatePointerDown({640, 200});
  Frame();
  for (int i = 1; i <= 3; ++i) {
    // Moving up scrolls further into the list. The steps are spread over frames so that the view
    // has a speed to carry on with at the release.
    Input::SimulatePointerMove({640, 200.0f + 40 * i});
    Frame();
  }
  Input::SimulatePointerUp({640, 320});
  Frame();
  float released = c->anchoredPosition().y;
  Run(0.2f);
  float later = c->anchoredPosition().y;
  EXPECT_GT(later, released + 10) << "inertia";
  Run(5);
  // The speed must reach exactly 0, not merely become small; the half second after it shows that
  // the content really rests.
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  float stopped = c->anchoredPosition().y;
  Run(0.5f);
  EXPECT_FLOAT_EQ(c->anchoredPosition().y, stopped);

  // An elastic view pulled past its end springs back.
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->SetVerticalNormalizedPosition(1);
  Input::SimulatePointerDown({640, 400});
  Frame();
  Input::SimulatePointerMove({640, 250});
  Frame();
  // The finger moves 150 down from the top position, so y lies between -150 and 0 because the pull
  // is damped.
  EXPECT_LT(c->anchoredPosition().y, 0) << "follows the finger a little past the top";
  EXPECT_GT(c->anchoredPosition().y, -150) << "but less than the finger moved";
  Input::SimulatePointerUp({640, 250});
  Frame();
  Run(1);
  EXPECT_NEAR(c->anchoredPosition().y, 0, 0.5f);
}

TEST(UIEvent, ListenersMayRemoveThemselvesAndOthersWhileCalled) {
  Event<int> e;
  std::vector<std::string> heard;
  // Declared before the first listener, which captures it by reference and so sees the id assigned
  // further down.
  int second = 0;
  int first = e.AddListener([&](int v) {
    heard.push_back("first " + std::to_string(v));
    e.RemoveListener(second);  // not called in this round any more
  });
  second = e.AddListener([&](int v) { heard.push_back("second " + std::to_string(v)); });
  e.AddListener([&](int v) {
    heard.push_back("third " + std::to_string(v));
    // A listener added during a round waits for the next one, which is why "late 1" is never
    // heard.
    e.AddListener([&](int w) { heard.push_back("late " + std::to_string(w)); });
    e.RemoveListener(first);
  });
  e.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1"}));
  heard.clear();
  // No listener here has the id 0, and removing it must leave the others alone.
  e.RemoveListener(0);
  e.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"third 2", "late 2"}));
  // The third listener, the late one from round one and another added in round two.
  EXPECT_EQ(e.listenerCount(), 3);
  e.RemoveAllListeners();
  e.Invoke(3);
  // Had the third listener still run, it would have added a new one and the count would be 1.
  EXPECT_EQ(e.listenerCount(), 0);
}

}  // namespace
