#pragma once
// What the player is doing with the mouse, the touch screen and the keyboard,
// as game code reads it during a frame.
//
// Positions are screen pixels with (0, 0) at the BOTTOM-left corner and y going
// up, the same way as the world, so game code never flips a touch (the
// camera's ScreenToWorldPoint takes the same). The window's own events are y-down; the
// input system flips them once, here.
//
// Mouse and touch are one primary pointer: GetMouseButton*(0) and
// mousePosition follow the left mouse button or the first finger on the glass,
// whichever pressed first. Touches are also listed one by one (touchCount,
// GetTouch); a mouse adds no touch.
//
// "Down this frame" and "up this frame" hold for the whole frame the event
// belongs to. An event fed between frames (tests, the headless runner) belongs
// to the next frame; an event fed while a FrameScope is open (the window's event
// pump, the input script runner, both in the first phase of a frame) belongs to
// the frame under way.
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, y up
  Vector2 deltaPosition;  // movement during this frame
  TouchPhase phase = TouchPhase::Began;
  // Went down this frame; also true for a finger that went down and up again
  // within the frame (its phase then reads Ended).
  bool pressedThisFrame = false;
};

class Input {
 public:
  // Buttons: 0 = left mouse button or the primary finger, 1 = right, 2 = middle.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector3 mousePosition();  // the primary pointer, screen pixels, y up (z = 0)
  static Vector2 mouseScrollDelta();  // wheel notches this frame; y > 0 is away from the player
  // -1 while the mouse owns the primary pointer, else the finger's id.
  static int primaryPointerId();

  static int touchCount();
  static Touch GetTouch(int index);  // 0 <= index < touchCount(); a default touch otherwise

  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool anyKeyDown();  // any key or mouse button went down this frame
  static bool anyKey();      // any key or mouse button is held

  // The game's window lost the focus, or the app went to the background, in
  // this frame (a phone call, another window, the home button). Whatever the
  // game does about it, it does in that frame; nothing comes back by itself.
  static bool focusLost();
  // Whether the window has the focus (true until it is lost).
  static bool hasFocus();

  // Feeding input: the window's event pump, input scripts and tests.
  // Positions in screen pixels, y up.
  static void SimulatePointerDown(Vector2 position);
  static void SimulatePointerMove(Vector2 position);
  static void SimulatePointerUp(Vector2 position);
  static void SimulatePointerUp();  // where the pointer is
  static void SimulateMouseButton(int button, bool down);  // 1 or 2; 0 is the pointer above
  static void SimulateScroll(Vector2 delta);
  static void SimulateTouchDown(int fingerId, Vector2 position);
  static void SimulateTouchMove(int fingerId, Vector2 position);
  static void SimulateTouchUp(int fingerId, Vector2 position, bool canceled = false);
  static void SimulateKeyDown(KeyCode key);
  static void SimulateKeyUp(KeyCode key);
  // The window losing and getting back the focus (the app going to the
  // background and coming back counts the same).
  static void SimulateFocusLost();
  static void SimulateFocusGained();
  // The phone sending the app to the background and bringing it back: the
  // focus goes and comes as above, and the engine stops and resumes its
  // frames (Engine::RequestBackground). A low-memory warning asks the
  // engine's services to free what they can make again.
  static void SimulateAppBackground();
  static void SimulateAppForeground();
  static void SimulateLowMemory();
  // Everything released and forgotten (a new engine, a lost window focus).
  static void Reset();

  // While one is open, fed events count for the frame under way.
  class FrameScope {
   public:
    FrameScope();
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
  };

  static constexpr int kMaxTouches = 10;
};

}  // namespace platform
