#pragma once
// Routes the primary pointer (mouse or first finger) to the user interface.
// Once a frame, after input is read, it finds the top-most element under the
// pointer across every canvas (highest sortingOrder first, then the last drawn)
// and sends enter and exit, down, up, click, the drag steps and the wheel to
// the handlers (see PointerHandlers.h for who hears what).
//
// The element under the pointer is looked up again only when the pointer
// moved or something the look-up went through changed (see Transform::WatchHits);
// otherwise the last answer stands.
//
// Elements on inactive objects, graphics with raycastTarget off and everything
// under an opacity group with blocksRaycasts off let the pointer through;
// anything else stops it, interactable or not (a disabled button still covers
// what lies beneath it).
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The UI system's event system, or none when no UI system runs.
  static EventSystem* current();

  // Screen pixels the pointer must travel while pressed before a drag begins.
  float pixelDragThreshold = 10;

  // Whether the pointer is over a user-interface element that stops it.
  bool IsPointerOverGameObject() const;
  // The top-most element at a screen point (y up) that stops the pointer, or none.
  GameObject* RaycastTop(Vector2 screenPoint) const;

  // The pointer as handlers last saw it.
  const PointerEventData& pointerData() const { return data_; }

  // One frame of pointer events; the UI system calls it in the first phase of a frame.
  void Process();
  // Ends what is under way (exits, an open press or drag) without telling anyone.
  void Reset();

 private:
  void Press(GameObject* hit);
  void Release(GameObject* hit);
  void ProcessDrag();
  void HandleEnterExit(GameObject* target);

  // The top-most element at a point, remembered while nothing it depends on changes.
  GameObject* HitAt(Vector2 screenPoint) const;
  bool HitStillHolds(Vector2 screenPoint) const;

  // What the last look-up read that no change count covers: the public
  // switches of the graphics and groups it passed, and the canvases' order.
  struct Seen {
    std::vector<std::pair<const bool*, bool>> flags;
    std::vector<std::pair<const int*, int>> orders;
    void clear() {
      flags.clear();
      orders.clear();
    }
  };
  mutable Seen seenOnHit_;
  mutable Seen scratchSeen_;
  mutable bool hitKnown_ = false;
  mutable Vector2 hitPosition_{};
  mutable std::uint64_t hitRevision_ = 0;
  mutable std::uint64_t hitLayout_ = 0;
  mutable unsigned long long hitCanvases_ = 0;
  mutable Handle<GameObject> hit_;
  // The pointer-over answer holds for the rest of a frame at one position.
  mutable long cacheFrame_ = -1;
  mutable Vector2 cachePosition_{};
  mutable bool cacheOver_ = false;

  PointerEventData data_;
  std::vector<Handle<GameObject>> hovered_;
  bool pressed_ = false;
  bool seen_ = false;  // a first position has been taken
  Handle<GameObject> lastClicked_;
};

}  // namespace platform
