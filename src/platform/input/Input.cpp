/*
 * Keeps the input state as frame numbers: feeding an event stamps the frame it belongs to, and a
 * query compares that stamp with the current frame. "This frame" answers therefore expire by
 * themselves, with no clearing step at the end of a frame. All of it lives in one shared gState,
 * while gScopeDepth decides whether a fed event counts for the current frame or the next. Fingers
 * fill a table of slots, and one of them may also drive mouse button 0, with pointerOwner telling
 * whose presses and moves count there.
 */
#include "platform/input/Input.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Resets.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// A button or key: held now, and the frames of its last press and release.
struct ButtonState {
  bool held = false;
  // The stamps are kept after the release, so a button pressed and released within one frame
  // reports both down and up.
  long downFrame = -1;
  long upFrame = -1;
};

// One finger's place in the table. It outlives the release so that game code can still read the
// Ended or Canceled phase, and PruneTouches frees it later.
struct TouchSlot {
  bool used = false;    // present: held, or released in the frame being read
  bool held = false;
  bool canceled = false;
  int fingerId = 0;
  Vector2 position;
  Vector2 delta;
  long deltaFrame = -1;
  long beganFrame = -1;
  long movedFrame = -1;
  long endedFrame = -1;
};

// Reset assigns a default State, so a new field needs an initializer that means "nothing happened
// yet".
struct State {
  std::array<ButtonState, 3> mouse;
  std::array<ButtonState, kKeyCodeCount> keys;
  long anyDownFrame = -1;
  int heldCount = 0;  // keys and mouse buttons held
  Vector2 position;
  int pointerOwner = -1;  // -1 mouse, else finger id
  Vector2 scroll;
  long scrollFrame = -1;
  std::array<TouchSlot, Input::kMaxTouches> touches;
  long lastSeenFrame = 0;
  long focusLostFrame = -1;
  bool focused = true;
};

State gState;
// Kept outside State because a focus loss resets State while a scope may be open. A count is
// needed rather than a flag, since scopes nest.
int gScopeDepth = 0;

// A new engine starts counting frames again: whatever the last one left held is gone.
void Refresh() {
  long now = Time::frameCount();
  // A count that runs backwards, say from 500 to 0, means a new engine; old stamps could otherwise
  // match its frames.
  if (now < gState.lastSeenFrame) Input::Reset();
  gState.lastSeenFrame = now;
}

long Now() {
  Refresh();
  return Time::frameCount();
}

// The frame a fed event belongs to.
long EventFrame() {
  Refresh();
  // Between frames 7 and 8 the counter still reads 7, so the event is stamped 8 and is seen once
  // frame 8 runs.
  return gScopeDepth > 0 ? Time::frameCount() : Time::frameCount() + 1;
}

void Press(ButtonState& b, long frame) {
  // A repeated press is ignored: it must not renew downFrame or count the button twice in
  // heldCount.
  if (b.held) return;
  b.held = true;
  b.downFrame = frame;
  gState.anyDownFrame = frame;
  ++gState.heldCount;
}

void Release(ButtonState& b, long frame) {
  // A release without a press, for example after a Reset dropped the button, gives no up frame and
  // keeps heldCount from going below zero.
  if (!b.held) return;
  b.held = false;
  b.upFrame = frame;
  --gState.heldCount;
}

ButtonState* MouseButton(int button) {
  if (button < 0 || button >= static_cast<int>(gState.mouse.size())) return nullptr;
  return &gState.mouse[static_cast<size_t>(button)];
}

ButtonState* Key(KeyCode key) {
  int code = static_cast<int>(key);
  // Codes outside the table give null, which queries read as "not pressed" and feeders ignore.
  if (code <= 0 || code >= kKeyCodeCount) return nullptr;
  return &gState.keys[static_cast<size_t>(code)];
}

// Slots released in an earlier frame are free again.
void PruneTouches(long now) {
  // A slot stamped for the coming frame has endedFrame greater than `now` and stays.
  for (TouchSlot& t : gState.touches)
    if (t.used && !t.held && t.endedFrame < now) t = TouchSlot{};
}

// Only held fingers match, so an id whose old slot still shows Ended can go down again in another
// slot.
TouchSlot* FindTouch(int fingerId) {
  for (TouchSlot& t : gState.touches)
    if (t.used && t.held && t.fingerId == fingerId) return &t;
  return nullptr;
}

// Adds up the movement within one frame: from (10, 10) to (13, 10) to (15, 14) gives a delta of
// (5, 4). The first event of another frame starts again from zero, and an unchanged position
// leaves movedFrame alone.
void MoveTouchSlot(TouchSlot& t, Vector2 position, long frame) {
  if (t.deltaFrame != frame) {
    t.delta = {};
    t.deltaFrame = frame;
  }
  if (position == t.position) return;
  t.delta += position - t.position;
  t.position = position;
  t.movedFrame = frame;
}

}  // namespace

Input::FrameScope::FrameScope() { ++gScopeDepth; }
Input::FrameScope::~FrameScope() { --gScopeDepth; }

void Input::Reset() {
  gState = State{};
  gState.lastSeenFrame = Time::frameCount();
}

bool Input::GetMouseButtonDown(int button) {
  long now = Now();
  ButtonState* b = MouseButton(button);
  return b && b->downFrame == now;
}

bool Input::GetMouseButtonUp(int button) {
  long now = Now();
  ButtonState* b = MouseButton(button);
  return b && b->upFrame == now;
}

bool Input::GetMouseButton(int button) {
  Refresh();
  ButtonState* b = MouseButton(button);
  return b && b->held;
}

Vector3 Input::mousePosition() {
  Refresh();
  return {gState.position.x, gState.position.y, 0};
}

Vector2 Input::mouseScrollDelta() { return gState.scrollFrame == Now() ? gState.scroll : Vector2{}; }

int Input::primaryPointerId() {
  Refresh();
  return gState.pointerOwner;
}

// Fingers released in this frame still count, so a loop up to this number meets their last phase.
int Input::touchCount() {
  long now = Now();
  PruneTouches(now);
  int n = 0;
  for (const TouchSlot& t : gState.touches)
    if (t.used) ++n;
  return n;
}

Touch Input::GetTouch(int index) {
  long now = Now();
  PruneTouches(now);
  for (const TouchSlot& t : gState.touches) {
    if (!t.used) continue;
    // Counts down over used slots only: with slots 0 and 2 in use, index 1 gives slot 2.
    if (index-- > 0) continue;
    Touch out;
    out.fingerId = t.fingerId;
    out.position = t.position;
    out.deltaPosition = t.deltaFrame == now ? t.delta : Vector2{};
    out.pressedThisFrame = t.beganFrame == now;
    // The order of the tests sets the priority: a release hides a press, and a press hides a
    // movement in the same frame.
    if (!t.held && t.endedFrame == now)
      out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (t.beganFrame == now)
      out.phase = TouchPhase::Began;
    else if (t.movedFrame == now)
      out.phase = TouchPhase::Moved;
    else
      out.phase = TouchPhase::Stationary;
    return out;
  }
  return {};
}

bool Input::GetKeyDown(KeyCode key) {
  long now = Now();
  ButtonState* b = Key(key);
  return b && b->downFrame == now;
}

bool Input::GetKeyUp(KeyCode key) {
  long now = Now();
  ButtonState* b = Key(key);
  return b && b->upFrame == now;
}

bool Input::GetKey(KeyCode key) {
  Refresh();
  ButtonState* b = Key(key);
  return b && b->held;
}

bool Input::anyKeyDown() { return gState.anyDownFrame == Now(); }

bool Input::focusLost() { return gState.focusLostFrame == Now(); }

bool Input::hasFocus() {
  Refresh();
  return gState.focused;
}

void Input::SimulateFocusLost() {
  // Keys and touches held while another window has the focus would stay held for ever.
  const long frame = EventFrame();
  // Reset also restores `focused` and clears focusLostFrame, so both are written after it. Held
  // buttons vanish without an up frame, so GetMouseButtonUp and GetKeyUp do not report them.
  Reset();
  gState.focused = false;
  gState.focusLostFrame = frame;
}

void Input::SimulateFocusGained() {
  Refresh();
  gState.focused = true;
}

// Drops the held input even when no engine exists; only the request to stop the frames needs one.
void Input::SimulateAppBackground() {
  SimulateFocusLost();
  if (Engine::Exists()) Engine::Get().RequestBackground();
}

void Input::SimulateAppForeground() {
  SimulateFocusGained();
  if (Engine::Exists()) Engine::Get().ReturnToForeground();
}

void Input::SimulateLowMemory() {
  if (Engine::Exists()) Engine::Get().RequestLowMemory();
}

bool Input::anyKey() {
  Refresh();
  return gState.heldCount > 0;
}

void Input::SimulatePointerDown(Vector2 position) {
  long frame = EventFrame();
  ButtonState& b = gState.mouse[0];
  if (b.held && gState.pointerOwner != -1) return;  // a finger owns the pointer
  gState.position = position;
  gState.pointerOwner = -1;
  Press(b, frame);
}

void Input::SimulatePointerMove(Vector2 position) {
  // Called only for its Refresh; a move carries no frame stamp.
  EventFrame();
  if (gState.mouse[0].held && gState.pointerOwner != -1) return;
  gState.position = position;
}

void Input::SimulatePointerUp(Vector2 position) {
  long frame = EventFrame();
  if (gState.mouse[0].held && gState.pointerOwner != -1) return;
  gState.position = position;
  Release(gState.mouse[0], frame);
}

void Input::SimulatePointerUp() { SimulatePointerUp(gState.position); }

void Input::SimulateMouseButton(int button, bool down) {
  long frame = EventFrame();
  // Button 0 takes the pointer functions so that the ownership rules apply to it too.
  if (button == 0) {
    if (down)
      SimulatePointerDown(gState.position);
    else
      SimulatePointerUp();
    return;
  }
  ButtonState* b = MouseButton(button);
  if (!b) return;
  if (down)
    Press(*b, frame);
  else
    Release(*b, frame);
}

void Input::SimulateScroll(Vector2 delta) {
  long frame = EventFrame();
  // Several wheel events in one frame add up; the first one of a new frame discards the old sum.
  if (gState.scrollFrame != frame) gState.scroll = {};
  gState.scroll += delta;
  gState.scrollFrame = frame;
}

void Input::SimulateTouchDown(int fingerId, Vector2 position) {
  long frame = EventFrame();
  // Prunes by the current frame, not the event's: a finger lifted in frame 7 must stay readable
  // there although this event may be stamped 8.
  PruneTouches(Time::frameCount());
  if (FindTouch(fingerId)) return;
  TouchSlot* slot = nullptr;
  for (TouchSlot& t : gState.touches)
    if (!t.used) {
      slot = &t;
      break;
    }
  if (!slot) return;  // more fingers than anyone plays with
  *slot = TouchSlot{};
  slot->used = slot->held = true;
  slot->fingerId = fingerId;
  slot->position = position;
  slot->beganFrame = frame;
  slot->deltaFrame = frame;
  ButtonState& b = gState.mouse[0];
  // The finger takes the pointer only when nothing holds it. Later fingers are plain touches and
  // do not inherit the pointer when its owner lifts.
  if (!b.held) {
    gState.pointerOwner = fingerId;
    gState.position = position;
    Press(b, frame);
  }
}

void Input::SimulateTouchMove(int fingerId, Vector2 position) {
  long frame = EventFrame();
  TouchSlot* t = FindTouch(fingerId);
  if (!t) return;
  MoveTouchSlot(*t, position, frame);
  if (gState.mouse[0].held && gState.pointerOwner == fingerId) gState.position = position;
}

void Input::SimulateTouchUp(int fingerId, Vector2 position, bool canceled) {
  long frame = EventFrame();
  TouchSlot* t = FindTouch(fingerId);
  if (!t) return;
  // The way to the lifting point still counts as movement of this frame.
  MoveTouchSlot(*t, position, frame);
  t->held = false;
  t->canceled = canceled;
  t->endedFrame = frame;
  // pointerOwner keeps the finger's id after the release, so primaryPointerId still names it while
  // GetMouseButtonUp(0) is true. The next mouse press sets it back to -1.
  if (gState.mouse[0].held && gState.pointerOwner == fingerId) {
    gState.position = position;
    Release(gState.mouse[0], frame);
  }
}

void Input::SimulateKeyDown(KeyCode key) {
  long frame = EventFrame();
  if (ButtonState* b = Key(key)) Press(*b, frame);
}

void Input::SimulateKeyUp(KeyCode key) {
  long frame = EventFrame();
  if (ButtonState* b = Key(key)) Release(*b, frame);
}

namespace {
[[maybe_unused]] const bool kResetRegistered = RegisterReset(ResetScope::Engine, "input", &Input::Reset);
}  // namespace

}  // namespace platform
