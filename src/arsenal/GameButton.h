#pragma once
// A press and its release on a screen element, passed on to scene wiring (the
// touch area that aims the crossbow). Either list may be empty.
#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace game {

class GameButton : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler {
 public:
  platform::Event<> onPointerDown;
  platform::Event<> onPointerUp;

  void OnPointerDown(platform::PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(platform::PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace game
