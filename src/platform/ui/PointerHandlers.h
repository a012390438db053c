#pragma once
// Interfaces a component implements to hear the pointer. An event goes to the
// nearest object, from the element under the pointer up through its parents,
// that has an active and enabled component implementing it; every such
// component on that object hears it. Enter and exit go to each object the
// pointer enters or leaves.
//
//   down          the pointer pressed here
//   up            the press that went down here ended (wherever the pointer is)
//   click         down and up on the same object, with no drag in between
//   enter / exit  the pointer came over / left this element or a child of it
//   initialize potential drag  a press landed where a drag may start
//   begin drag, drag, end drag  the pointer moved past the drag threshold
//                 while pressed, then each frame it moves, then the release
//   scroll        the mouse wheel turned over it
#include "platform/ui/PointerEventData.h"

namespace platform {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace platform
