#include "platform/input/Input.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// What game code sees in Update, frame by frame: "D" down, "H" held, "U" up.
class Probe : public Component {
 public:
  std::vector<std::string> frames;
  KeyCode key = KeyCode::None;
  void Update() override {
    std::string f;
    bool down = key == KeyCode::None ? Input::GetMouseButtonDown(0) : Input::GetKeyDown(key);
    bool held = key == KeyCode::None ? Input::GetMouseButton(0) : Input::GetKey(key);
    bool up = key == KeyCode::None ? Input::GetMouseButtonUp(0) : Input::GetKeyUp(key);
    if (down) f += "D";
    if (held) f += "H";
    if (up) f += "U";
    frames.push_back(f.empty() ? "-" : f);
  }
};

class InputTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem<InputSystem>();
    probe = GameObject::Create("Probe")->AddComponent<Probe>();
  }
  Probe* probe = nullptr;
};

TEST_F(InputTest, PressesCountForTheWholeFrameTheyBelongTo) {
  Frame();
  Input::SimulatePointerDown({100, 200});  // between frames: belongs to the next one
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Frame();
  Frame();
  Input::SimulatePointerUp({110, 200});
  Frame();
  Frame();
  // A tap inside one frame is both down and up in it.
  Input::SimulatePointerDown({5, 5});
  Input::SimulatePointerUp({5, 5});
  Frame();
  Frame();
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"-", "DH", "H", "U", "-", "DU", "-"}));
  EXPECT_EQ(Input::mousePosition(), (Vector3{5, 5, 0}));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, KeysHaveTheirUsualCodesAndNames) {
  EXPECT_EQ(static_cast<int>(KeyCode::R), 114);
  struct Case {
    const char* name;
    KeyCode key;
  };
  const Case cases[] = {
      {"R", KeyCode::R},           {"r", KeyCode::R},          {"LeftControl", KeyCode::LeftControl},
      {"ctrl", KeyCode::LeftControl}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
      {"F11", KeyCode::F11},       {"Return", KeyCode::Return}, {"Enter", KeyCode::Return},
      {"1", KeyCode::Alpha1},      {"Alpha9", KeyCode::Alpha9}, {"UpArrow", KeyCode::UpArrow},
      {"left", KeyCode::LeftArrow}, {"Keypad0", KeyCode::Keypad0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
  EXPECT_FALSE(KeyCodeFromName("Hyper"));
  EXPECT_FALSE(KeyCodeFromName(""));
  for (KeyCode k : {KeyCode::R, KeyCode::LeftControl, KeyCode::F11, KeyCode::Alpha0, KeyCode::DownArrow,
                    KeyCode::Keypad7, KeyCode::Return})
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
}

TEST_F(InputTest, KeyboardStateAndTheWindowsEventsReachGameCode) {
  probe->key = KeyCode::R;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_r;
  InputSystem::HandleEvent(e);  // fed inside the frame scope: counts for the frame under way
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();  // a new frame: no longer "down"
  e.key.repeat = 1;  // auto-repeat is not a new press
  InputSystem::HandleEvent(e);
  Frame();
  Input::SimulateKeyDown(KeyCode::LeftControl);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl) && Input::GetKey(KeyCode::R));
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  InputSystem::HandleEvent(e);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"H", "H", "H"}));

  // The phone's back button is Escape.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  InputSystem::HandleEvent(e);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

  // Window clicks arrive y-down in window points and read y-up in screen pixels.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;
  InputSystem::HandleEvent(e);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{100, 700, 0}));
  // SDL's mouse copies of touches are dropped: the finger events drive the pointer.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.which = SDL_TOUCH_MOUSEID;
  InputSystem::HandleEvent(e);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TheFirstFingerIsThePrimaryPointerAndTouchesHavePhases) {
  Input::SimulateTouchDown(7, {300, 300});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::primaryPointerId(), 7);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::SimulateTouchDown(8, {900, 100});  // a second finger does not take the pointer
  Input::SimulateTouchMove(7, {320, 310});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 10}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), (Vector3{320, 310, 0}));

  Input::SimulateTouchUp(8, {900, 100});
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0)) << "lifting the second finger leaves the pointer held";
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

  Input::SimulateTouchUp(7, {330, 310});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 1);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"DH", "H", "H", "U", "-"}));
}

// SDL's finger events reach the touches with their ids; a finger on the very
// edge of the glass (a hair past it, as phones report) stays on the screen;
// the finger copies SDL makes of mouse presses are dropped, so a mouse press
// on a phone counts once.
TEST_F(InputTest, FingerEventsKeepTheirIdsStayOnTheScreenAndMouseCopiesAreDropped) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 12;
  e.tfinger.x = 1.003f;
  e.tfinger.y = -0.002f;
  InputSystem::HandleEvent(e);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 12);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{1280, 720})) << "the top-right corner, not past it";
  EXPECT_TRUE(Input::GetTouch(0).pressedThisFrame);
  e.type = SDL_FINGERUP;
  e.tfinger.x = -0.01f;
  e.tfinger.y = 1.01f;
  InputSystem::HandleEvent(e);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{0, 0}));
  EXPECT_TRUE(Input::GetTouch(0).pressedThisFrame) << "down and up in one frame: still a press";
  Frame();
  Frame();

  e = SDL_Event{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = SDL_MOUSE_TOUCHID;
  e.tfinger.fingerId = 0;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  InputSystem::HandleEvent(e);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(InputEngines, ANewEngineStartsWithNothingHeld) {
  Input::Reset();
  {
    Engine first;
    first.RunFrames(3);
    Input::SimulateKeyDown(KeyCode::Space);
    Input::SimulatePointerDown({1, 1});
    first.RunFrames(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  }
  Engine second;  // no input system either: the first engine's going let go of what it held
  second.RunFrames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
