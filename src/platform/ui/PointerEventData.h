#pragma once
// What a pointer handler is told: where the pointer is and was pressed, how it
// moved this frame, and which objects it is over, pressing and dragging.
// Positions are screen pixels with y up, like Input.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, else the finger's id
  Vector2 position;
  Vector2 delta;          // movement since the last frame
  Vector2 pressPosition;  // where the current press began
  Vector2 scrollDelta;
  int clickCount = 0;     // presses in quick succession at one place
  float clickTime = 0;    // real time of the last click
  bool dragging = false;
  bool eligibleForClick = false;
  // Handlers of a potential drag may turn this off to follow the pointer from
  // the first pixel (sliders do).
  bool useDragThreshold = true;

  Handle<GameObject> pointerCurrentRaycast;  // the top-most element under the pointer
  Handle<GameObject> pointerEnter;           // the element the pointer last entered
  Handle<GameObject> pointerPress;           // the object handling the current press
  Handle<GameObject> rawPointerPress;        // the element the press landed on
  Handle<GameObject> pointerDrag;            // the object handling the drag

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }

  bool used = false;
  void Use() { used = true; }
};

}  // namespace platform
