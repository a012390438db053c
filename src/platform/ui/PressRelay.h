#pragma once
// Passes a press and its release on to listeners, for scene wiring that needs
// more than a click: hold-to-act buttons, touch areas that aim the crossbow.
// The release is told even when the pointer has slid off the element by then.
// Either list may be empty. The relay does not look at any button's
// interactable flag; listeners that care check it.
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class PressRelay : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace platform
