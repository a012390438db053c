/*
 * Drives the event system with simulated mouse moves, taps, drags and touches, and checks which
 * interface element answers. A test builds canvases and elements through the fixture, feeds input,
 * runs a frame so that it is dispatched, and then reads click counters or the shared event log.
 * Recorders on several elements write into that one log, so it shows the order of events across
 * elements as well as within one. The later tests put several fingers down at once and pair the
 * pointer id of an event with the position handlers can read during it. Elements are given by
 * centre and size, which is what the coordinates in the taps are worked out from.
 */
#include "platform/ui/EventSystem.h"

#include "UIFixture.h"
#include "platform/ui/PressRelay.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace platform;
using ui_test::Recorder;
using ui_test::UITest;

namespace {

class EventSystemTest : public UITest {
 protected:
  // Recorders made here point at the fixture's one log, and the name becomes the prefix of their
  // entries: "h" gives "h:enter", "h:down" and so on. Give the elements of one test different
  // names, or their entries cannot be told apart.
  Recorder* Record(GameObject* go, const std::string& name) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->name = name;
    return r;
  }
};

// Below spans x 300 to 500 and Above 350 to 550. So 460 lies in both and 320 in Below alone, and
// the second tap shows that the lower button works where it is not covered.
TEST_F(EventSystemTest, TopMostOfTwoOverlappingButtonsGetsTheClick) {
  GameObject* canvas = MakeCanvas();
  int below = 0, above = 0;
  MakeButton(canvas->transform(), "Below", {400, 300}, {200, 100}, &below);
  MakeButton(canvas->transform(), "Above", {450, 300}, {200, 100}, &above);  // later sibling: drawn on top

  Tap({460, 300});  // inside both
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Tap({320, 300});  // only the lower one
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
}

// Top is created first, so going by creation order would put Bottom over it. Both buttons fill the
// same square, which leaves the sorting order, 5 against 0, to decide.
TEST_F(EventSystemTest, HigherSortingCanvasWinsWhateverTheCreationOrder) {
  GameObject* top = MakeCanvas(5, "Top");
  GameObject* bottom = MakeCanvas(0, "Bottom");
  int onTop = 0, onBottom = 0;
  MakeButton(top->transform(), "A", {640, 360}, {100, 100}, &onTop);
  MakeButton(bottom->transform(), "B", {640, 360}, {100, 100}, &onBottom);
  Tap({640, 360});
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(onBottom, 0);
}

TEST_F(EventSystemTest, InactiveButtonLetsThePressThroughAndADisabledOneSwallowsIt) {
  GameObject* canvas = MakeCanvas();
  int below = 0, above = 0;
  MakeButton(canvas->transform(), "Below", {640, 360}, {200, 200}, &below);
  Button* cover = MakeButton(canvas->transform(), "Cover", {640, 360}, {200, 200}, &above);

  // The three stages share their counters. The lower button is clicked in this first stage and
  // must stay at 1 through the next two, where the cover takes the press without being clicked.
  cover->gameObject()->SetActive(false);
  Tap({640, 360});
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1) << "an inactive element is not there for the pointer";

  cover->gameObject()->SetActive(true);
  cover->SetInteractable(false);
  Tap({640, 360});
  EXPECT_EQ(above, 0) << "a non-interactable button is never clicked";
  EXPECT_EQ(below, 1) << "but it still covers what lies beneath";

  cover->SetInteractable(true);
  // The group sits on the canvas, above both buttons. The cover's own flag has just been set back
  // to true, so IsInteractable() returning false shows that it takes the groups above into account
  // too.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({640, 360});
  EXPECT_EQ(above, 0) << "an opacity group that is not interactable disables the buttons below it";
  EXPECT_FALSE(cover->IsInteractable());
}

TEST_F(EventSystemTest, OpacityGroupWithoutBlockingLetsThePressThrough) {
  GameObject* canvas = MakeCanvas();
  int below = 0, above = 0;
  MakeButton(canvas->transform(), "Below", {640, 360}, {200, 200}, &below);
  GameObject* panel = MakeElement(canvas->transform(), "Panel", {640, 360}, {600, 400});
  // This image spans x 340 to 940 and so hides Below as well. For the press to reach Below later
  // on, the group has to let it through the panel's own picture and not just through the button
  // inside.
  panel->AddComponent<Image>();
  auto* group = panel->AddComponent<CanvasGroup>();
  MakeButton(panel->transform(), "Inside", {640, 360}, {100, 100}, &above);

  Tap({640, 360});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  group->blocksRaycasts = false;
  Tap({640, 360});
  EXPECT_EQ(above, 1) << "nothing below a non-blocking group is hit";
  EXPECT_EQ(below, 1);
  // The pointer still counts as over the interface, because Below lies outside the panel's group
  // and is hit in its place.
  Input::SimulatePointerMove({640, 360});
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

  // Groups combine down the tree: one on the canvas lets everything through...
  group->blocksRaycasts = true;
  auto* outer = canvas->AddComponent<CanvasGroup>();
  outer->blocksRaycasts = false;
  Tap({640, 360});
  // The sum stays at the two clicks counted so far, one for each button, so this tap reached
  // neither.
  EXPECT_EQ(below + above, 2);
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
  // ...unless a group below ignores the groups above it.
  group->ignoreParentGroups = true;
  // The panel's group now answers for itself with blocksRaycasts true, and Inside is hit again.
  // Below has no such group and remains under the canvas's non-blocking one.
  Tap({640, 360});
  EXPECT_EQ(above, 2);
}

TEST_F(EventSystemTest, DragSendsBeginDragEndInOrderAndCancelsTheClick) {
  GameObject* canvas = MakeCanvas();
  GameObject* handle = MakeElement(canvas->transform(), "Handle", {300, 300}, {300, 100});
  handle->AddComponent<Image>();
  Record(handle, "h");

  DragPointer({300, 300}, {700, 300}, 4);
  // Guards the indexing and the begin() + 2 below, which need a log of at least that length.
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[0], "h:enter");
  EXPECT_EQ(log[1], "h:down");
  EXPECT_EQ(log[2], "h:begin");
  EXPECT_EQ(log[3], "h:drag");
  std::vector<std::string> tail(log.begin() + 2, log.end());
  // The handle spans x 150 to 450, so the pointer leaves it between the first drag step and the
  // second. The exit is logged before that second step, and the drag steps go on reaching the
  // handle although the pointer is no longer over it.
  std::vector<std::string> want = {"h:begin", "h:drag", "h:exit", "h:drag", "h:drag", "h:drag", "h:up", "h:end"};
  EXPECT_EQ(tail, want) << "no click after a drag; the release ends the drag";

  // A press that stays within the threshold is a click, not a drag.
  log.clear();
  // Moves 4 units in all, against 400 in the drag above.
  DragPointer({300, 300}, {304, 300}, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "h:begin"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "h:click"), 1);
}

TEST_F(EventSystemTest, DragOfAScrollViewTakesThePressAwayFromTheButtonInIt) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeElement(canvas->transform(), "View", {640, 360}, {400, 400});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = MakeElement(view->transform(), "Content", {640, 160}, {400, 800});
  scroll->content = RectTransform::Of(content);
  int clicks = 0;
  Button* item = MakeButton(content->transform(), "Item", {640, 400}, {300, 80}, &clicks);
  int ups = 0;
  // The relay sits on the same object as the Button and counts releases separately from clicks.
  // That way the test can tell a press that was ended from one that was simply forgotten.
  item->gameObject()->AddComponent<PressRelay>()->onPointerUp.AddListener([&] { ++ups; });

  // The press starts on the item, which has no use for a drag, so the scroll view further up takes
  // it over. From then on the button must neither stay pressed nor click, even though it saw the
  // press begin.
  DragPointer({640, 400}, {640, 500}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 1) << "the button hears its press end when the drag takes over";
  EXPECT_FALSE(item->isPointerDown());
  EXPECT_GT(RectTransform::Of(content)->anchoredPosition().y, 50);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndRelaysHearTheReleaseAnywhere) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* button = MakeButton(canvas->transform(), "Btn", {640, 360}, {300, 100}, &clicks);
  GameObject* icon = MakeElement(button->transform(), "Icon", {600, 360}, {40, 40});
  icon->AddComponent<Image>();  // a child picture without handlers
  // The icon spans x 580 to 620 and is drawn over its button, so its picture is what the pointer
  // hits. With no handler there, the search goes up the parents and ends at the button.
  Tap({600, 360});
  EXPECT_EQ(clicks, 1) << "the press on the icon goes up to its button";

  GameObject* area = MakeElement(canvas->transform(), "TouchArea", {200, 200}, {200, 200});
  area->AddComponent<Image>();
  auto* relay = area->AddComponent<PressRelay>();
  int downs = 0, ups = 0;
  relay->onPointerDown.AddListener([&] { ++downs; });
  relay->onPointerUp.AddListener([&] { ++ups; });
  Input::SimulatePointerDown({200, 200});
  Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  // Well outside the area, which ends at 300 in both directions. The release belongs to the
  // element that took the press, not to whatever lies under the pointer when it comes.
  Input::SimulatePointerMove({1000, 600});
  Frame();
  Input::SimulatePointerUp({1000, 600});
  Frame();
  EXPECT_EQ(ups, 1) << "released off the area, the relay still hears it";
}

TEST_F(EventSystemTest, PointerOverInterfaceFollowsRaycastTargetsAndClipping) {
  GameObject* canvas = MakeCanvas();
  GameObject* picture = MakeElement(canvas->transform(), "Picture", {200, 200}, {100, 100});
  auto* image = picture->AddComponent<Image>();
  GameObject* label = MakeElement(canvas->transform(), "Label", {600, 200}, {100, 100});
  label->AddComponent<Text>()->text = "37/100";

  GameObject* window = MakeElement(canvas->transform(), "Window", {1000, 360}, {200, 200});
  window->AddComponent<RectMask>();
  // The row covers y 400 to 600 and its window y 260 to 460, which leaves 400 to 460 visible.
  // Hence 420 counts as over the interface and 560 does not, though both lie inside the row's own
  // rectangle.
  GameObject* inside = MakeElement(window->transform(), "Row", {1000, 500}, {200, 200});  // half outside
  inside->AddComponent<Image>();

  struct Case {
    Vector2 at;
    bool over;
    const char* why;
  };
  const Case cases[] = {
      {{200, 200}, true, "over a picture"},
      {{600, 200}, false, "labels let the pointer through"},
      {{50, 50}, false, "empty screen"},
      {{1000, 420}, true, "the part of the row inside its window"},
      {{1000, 560}, false, "the part of the row clipped away"},
  };
  for (const Case& c : cases) {
    Input::SimulatePointerMove(c.at);
    Frame();
    EXPECT_EQ(EventSystem::current()->IsPointerOverGameObject(), c.over) << c.why;
  }
  image->raycastTarget = false;
  // No frame runs between this move and the question. An answer kept from the last frame would be
  // for the pointer at {1000, 560} and would miss both the move and the changed flag.
  Input::SimulatePointerMove({200, 200});
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject()) << "answers for the pointer as it is now";
}

TEST_F(EventSystemTest, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(canvas->transform(), "Bar", {640, 360}, {400, 40}, &clicks);
  // Unturned, the bar covers x 440 to 840 and y 340 to 380; turned, x 620 to 660 and y 160 to 560.
  // The tap at {640, 520} hits only the turned shape and the one at {800, 360} only the unturned
  // one, so testing the old rectangle would fail both.
  b->transform()->SetLocalEulerZ(90);  // now 40 wide and 400 high
  Tap({640, 520});
  EXPECT_EQ(clicks, 1);
  Tap({800, 360});
  EXPECT_EQ(clicks, 1);

  b->transform()->SetLocalEulerZ(0);
  b->transform()->SetLocalScale({0, 0, 1});  // a panel shrunk away
  // Aims at the bar's centre, the one place where a shape shrunk to a point might still seem to be
  // hit.
  Tap({640, 360});
  EXPECT_EQ(clicks, 1) << "an element scaled to nothing cannot be hit";
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchyAndATouchOnlyHoversWhileDown) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeElement(canvas->transform(), "Panel", {640, 360}, {600, 400});
  panel->AddComponent<Image>();
  Record(panel, "panel");
  GameObject* a = MakeElement(panel->transform(), "A", {500, 360}, {100, 100});
  a->AddComponent<Image>();
  Record(a, "a");

  // A spans x 450 to 550 inside the panel's 340 to 940. The three stops are therefore on the
  // child, on the panel alone and on nothing. Enter runs from the child up to the parent, and the
  // panel is not entered a second time when the pointer leaves A for it.
  Input::SimulatePointerMove({500, 360});
  Frame();
  Input::SimulatePointerMove({700, 360});
  Frame();
  Input::SimulatePointerMove({50, 50});
  Frame();
  std::vector<std::string> want = {"a:enter", "panel:enter", "a:exit", "panel:exit"};
  EXPECT_EQ(log, want) << "moving from the child to its parent leaves only the child";

  log.clear();
  Input::SimulateTouchDown(3, {500, 360});
  Frame();
  Input::SimulateTouchUp(3, {500, 360});
  Frame();
  // A finger has no hover before it lands, so the enters come with the press and the exits follow
  // the release and click. The panel hears no down or click, since A handles them first; enter and
  // exit go to both.
  want = {"a:enter", "panel:enter", "a:down", "a:up", "a:click", "a:exit", "panel:exit"};
  EXPECT_EQ(log, want);
}

}  // namespace

namespace {

// Notes where each drag step and press saw its pointer, through the position
// handlers read while an event is being sent.
class WhereRecorder : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  std::vector<std::pair<int, Vector2>> seen;  // pointer id, EventPointerPosition
  void OnPointerDown(PointerEventData& d) override { Note(d); }
  void OnDrag(PointerEventData& d) override { Note(d); }

 private:
  void Note(const PointerEventData& d) {
    // The position is read through the static accessor while the id comes from the event itself.
    // Storing them as a pair exposes a handler called for one finger while the accessor still
    // reports another.
    const Vector3 p = EventSystem::EventPointerPosition();
    seen.emplace_back(d.pointerId, Vector2{p.x, p.y});
  }
};

// A second finger on the glass presses, clicks and drags on its own, with its
// own id and position, and never takes over or drops what the first holds.
TEST_F(EventSystemTest, EveryFingerPressesOnItsOwnAndAHeldElementAnswersOneFinger) {
  GameObject* canvas = MakeCanvas();
  GameObject* handle = MakeElement(canvas->transform(), "Handle", {200, 200}, {120, 120});
  handle->AddComponent<Image>();
  Record(handle, "handle");
  auto* where = handle->AddComponent<WhereRecorder>();
  int clicks = 0;
  MakeButton(canvas->transform(), "Hire", {900, 500}, {120, 80}, &clicks);

  // Finger 1 drags the handle.
  Input::SimulateTouchDown(1, {200, 200});
  Frame();
  // Runs for x = 220, 240, 260, 280 and 300, five drag steps with a frame for each. These values
  // and the step are exact in a float, so the last one is not lost to rounding.
  for (float x = 220; x <= 300; x += 20) {
    Input::SimulateTouchMove(1, {x, 200});
    Frame();
  }
  // Finger 2 taps the button meanwhile: a click, and the drag goes on.
  Input::SimulateTouchDown(2, {900, 500});
  Frame();
  Input::SimulateTouchUp(2, {900, 500});
  Frame();
  EXPECT_EQ(clicks, 1);
  // Finger 3 presses the handle being dragged and moves: nothing for it.
  Input::SimulateTouchDown(3, {220, 200});
  Frame();
  // Both fingers move before the same frame. The handle must get one drag step from this, for
  // finger 1 at 320, and nothing for finger 3 although that finger also went down on it.
  Input::SimulateTouchMove(3, {500, 400});
  Input::SimulateTouchMove(1, {320, 200});
  Frame();
  Input::SimulateTouchUp(3, {500, 400});
  Frame();
  // A tap of two fingers down and up within one frame still counts once.
  Input::SimulateTouchDown(4, {900, 500});
  Input::SimulateTouchUp(4, {900, 500});
  Frame();
  EXPECT_EQ(clicks, 2);
  // Lets go at 340, while the last move was to 320. The release therefore brings one more drag
  // step before the up and the end, making 5 + 1 + 1 = 7 in the log.
  Input::SimulateTouchUp(1, {340, 200});
  Frame();

  // Hover entries are dropped so that the rest can be compared as one exact sequence. A single
  // "handle:down" in it also shows that finger 3's press was not passed on.
  std::erase_if(log, [](const std::string& e) { return e == "handle:enter" || e == "handle:exit"; });
  // Five steps, the one of finger 1 while finger 3 moved, and the last to where it let go.
  EXPECT_EQ(log, (std::vector<std::string>{"handle:down", "handle:begin", "handle:drag", "handle:drag", "handle:drag",
                                           "handle:drag", "handle:drag", "handle:drag", "handle:drag", "handle:up",
                                           "handle:end"}));
  ASSERT_FALSE(where->seen.empty());
  for (const auto& [id, at] : where->seen) {
    EXPECT_EQ(id, 1) << "only the first finger reaches the handle";
    // Finger 1 stays at y 200 throughout, while finger 3 moved to y 400 and the taps were at y
    // 500. A position taken from another finger would show up here.
    EXPECT_EQ(at.y, 200) << "and handlers read its position, never another finger's";
  }
  EXPECT_EQ(where->seen.back().second.x, 340);
}

// A finger that is not the first one drags on its own: its handlers read its
// position, while the first finger keeps the primary pointer.
TEST_F(EventSystemTest, ASecondFingersDragReadsThatFinger) {
  GameObject* canvas = MakeCanvas();
  GameObject* handle = MakeElement(canvas->transform(), "Handle", {800, 200}, {120, 120});
  handle->AddComponent<Image>();
  auto* where = handle->AddComponent<WhereRecorder>();
  Input::SimulateTouchDown(1, {100, 600});  // the primary pointer, on nothing
  Frame();
  Input::SimulateTouchDown(7, {800, 200});
  Frame();
  // Finger 7 moves in y only, so its x stays at 800. The resting primary finger is at x 100, which
  // makes any reading of the wrong finger visible in the loop below.
  for (float y = 220; y <= 300; y += 20) {
    Input::SimulateTouchMove(7, {800, y});
    Frame();
  }
  EXPECT_EQ(Input::primaryPointerId(), 1);
  // The press gives one entry, so at least two drag steps must have followed. The assertion also
  // keeps back() from being called on an empty list.
  ASSERT_GE(where->seen.size(), 3u);
  for (const auto& [id, at] : where->seen) {
    EXPECT_EQ(id, 7);
    EXPECT_EQ(at.x, 800);
  }
  EXPECT_EQ(where->seen.back().second.y, 300);
}

// Presses the input forgot without a release (the focus went: a call, the home
// button) end without a click, for the primary pointer and the other fingers.
TEST_F(EventSystemTest, APressCutOffByALostFocusClicksNothing) {
  GameObject* canvas = MakeCanvas();
  int first = 0, second = 0;
  MakeButton(canvas->transform(), "First", {300, 300}, {120, 80}, &first);
  MakeButton(canvas->transform(), "Second", {900, 300}, {120, 80}, &second);
  Input::SimulateTouchDown(1, {300, 300});
  Input::SimulateTouchDown(2, {900, 300});
  Frame();
  // No touch-up is sent for either finger. The frame after this lets the event system see that the
  // presses are gone before the focus returns.
  Input::SimulateFocusLost();
  Frame();
  Input::SimulateFocusGained();
  Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  // Uses the button whose press was cut off. Had that press been left standing, this tap could not
  // count as a new one.
  Tap({300, 300});
  EXPECT_EQ(first, 1) << "the next press is a fresh one";
}

}  // namespace
