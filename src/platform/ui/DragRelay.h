#pragma once
// Passes the three steps of a drag on to listeners: weapon buttons dragged
// onto the battlefield. Pressing without moving past the drag threshold is no
// drag. Listeners read the pointer from Input (or the event data they are given).
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class DragRelay : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Event<> onBeginDrag;
  Event<> onDrag;
  Event<> onEndDrag;

  void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
  void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
  void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
};

}  // namespace platform
