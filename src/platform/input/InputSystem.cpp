#include "platform/input/InputSystem.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

KeyCode FromSdl(SDL_Keycode k) {
  // SDL gives letters and digits their ASCII values and KeyCode uses the same ones, so a cast is
  // enough.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(k);
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(k);
  // Both sides number F1 to F12 without gaps: F3 is two past F1 in each.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // SDL places keypad 0 after 9, so it is outside this run and has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    // HandleEvent drops keys that map to None.
    default: return KeyCode::None;
  }
}

// Window coordinates (y down, window points) to screen pixels with y up. The
// renderer's picture may be larger than the window in points on dense screens.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
  // A scale of 1 remains when the window is unknown or has no size, which also avoids a division
  // by zero.
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
      sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
    }
  }
  // With a window of 400 x 300 points and a screen of 800 x 600 pixels, the point (100, 50)
  // becomes (200, 500).
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// Fingers come normalised to the window. A finger on the very edge of the
// glass may come a hair outside 0..1; it is kept on the screen, so a tap on an
// element that reaches the edge still lands on it.
Vector2 FromFinger(float x, float y) {
  auto clamp01 = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
  return {clamp01(x) * static_cast<float>(Screen::width()), (1.0f - clamp01(y)) * static_cast<float>(Screen::height())};
}

// Touches SDL makes up from the mouse (on a phone with a mouse attached) are
// the mouse's own presses again: the mouse events already carry them.
bool FromMouse(const SDL_TouchFingerEvent& finger) { return finger.touchId == SDL_MOUSE_TOUCHID; }

int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Extra buttons have no index in Input, and HandleEvent skips them.
    default: return -1;
  }
}

}  // namespace

InputSystem::InputSystem() {
  Input::Reset();
  pump_ = !Engine::Get().options().headless;
  // Touches arrive as finger events; the mouse copies SDL makes of them are
  // dropped below, and so are the finger copies of mouse presses (on by default
  // on phones), so no press counts twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On a phone SDL would otherwise hold the game thread inside its event pump
  // as soon as the app has seen it go to the background, before the frame
  // that pauses the battle and commits the saves has finished. The engine
  // stops its own frames instead (Engine::RequestBackground); SDL still
  // keeps the GL context and pauses the sound device meanwhile.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
}

InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
  // Without SDL's video subsystem there is no window to read, and the queue is left alone.
  if (!pump_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  Input::FrameScope scope;
  SDL_Event event;
  // Runs until the queue is empty, so everything waiting lands in this one frame.
  while (SDL_PollEvent(&event)) {
    // Asked for again with each event. Without a display the event goes straight to the input.
    Display* display = Display::Current();
    if (display && display->HandleEvent(event)) continue;
    HandleEvent(event);
  }
}

void InputSystem::HandleEvent(const SDL_Event& event) {
  Input::FrameScope scope;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      KeyCode key = FromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      if (event.type == SDL_KEYDOWN)
        Input::SimulateKeyDown(key);
      else
        Input::SimulateKeyUp(key);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::SimulatePointerMove(FromWindow(event.motion.windowID, event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      int button = MouseButtonIndex(event.button.button);
      if (button < 0) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = FromWindow(event.button.windowID, event.button.x, event.button.y);
      if (button == 0) {
        if (down)
          Input::SimulatePointerDown(p);
        else
          Input::SimulatePointerUp(p);
      } else {
        Input::SimulateMouseButton(button, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::SimulateScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
      if (FromMouse(event.tfinger)) break;
      Input::SimulateTouchDown(static_cast<int>(event.tfinger.fingerId), FromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (FromMouse(event.tfinger)) break;
      Input::SimulateTouchMove(static_cast<int>(event.tfinger.fingerId), FromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (FromMouse(event.tfinger)) break;
      Input::SimulateTouchUp(static_cast<int>(event.tfinger.fingerId), FromFinger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SimulateFocusLost();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SimulateFocusGained();
      break;
    // A phone sends both when the app leaves the screen; either is enough.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      Input::SimulateAppBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Input::SimulateAppForeground();
      break;
    case SDL_APP_LOWMEMORY:
      Input::SimulateLowMemory();
      break;
    // The system ends the app: the loop ends and the saves are closed.
    case SDL_APP_TERMINATING:
      if (Engine::Exists()) Engine::Get().Quit();
      break;
    case SDL_QUIT:
      if (Engine::Exists()) Engine::Get().Quit();
      break;
    default:
      break;
  }
}

}  // namespace platform
