#pragma once
// Reads the window's events at the start of every frame and feeds them to
// Input. Each SDL event is first offered to the display (window events,
// full-screen keys, quit); what it leaves is the player's input. Headless
// engines have no window: the system then only opens the frame for input fed
// by scripts and tests.
//
// Add it before the systems that read input in their BeginFrame (the input
// script runner, the UI system).
#include "platform/core/Engine.h"

union SDL_Event;

namespace platform {

class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;

  void BeginFrame() override;
  // The window's events are still read while the app is in the background:
  // the return to the foreground is one of them.
  void WhileInBackground() override { BeginFrame(); }

  // One SDL event, already refused by the display. Public so the desktop host
  // and tests can feed raw events.
  static void HandleEvent(const SDL_Event& event);

 private:
  bool pump_ = false;
};

}  // namespace platform
