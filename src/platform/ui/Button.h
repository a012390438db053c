#pragma once
// A button: onClick is called when the player presses and releases on it
// while it is interactable. A press that turns into a drag is no click.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // What a click does, for callers that press the button in code.
  void Press();
};

}  // namespace platform
