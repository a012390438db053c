#pragma once
// Routes the pointers to the user interface. Once a frame, after input is
// read, it finds the top-most element under the primary pointer (mouse or
// first finger) across every canvas (highest sortingOrder first, then the
// last drawn) and sends enter and exit, down, up, click, the drag steps and
// the wheel to the handlers (see PointerHandlers.h for who hears what).
//
// Every other finger on the glass presses, clicks and drags on its own, with
// its id in the event data (no hover: a finger is over things only while it
// presses them anyway). One element answers one pointer at a time: while a
// finger holds or drags it, another finger's press on it goes to nothing, so
// a second finger neither takes over nor drops a drag, and one button is not
// pressed twice at once.
//
// The element under the pointer is looked up again only when the pointer
// moved or something the look-up went through changed (see Transform::WatchHits);
// otherwise the last answer stands.
//
// Elements on inactive objects, graphics with raycastTarget off and everything
// under an opacity group with blocksRaycasts off let the pointer through;
// anything else stops it, interactable or not (a disabled button still covers
// what lies beneath it).
#include <array>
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

  // The primary pointer as handlers last saw it.
  const PointerEventData& pointerData() const { return primary_.data; }

  // Where the pointer whose event is being handled now is (screen pixels, y
  // up): a handler called for a second finger reads that finger, not the
  // primary pointer. Outside event handling, the primary pointer.
  static Vector3 EventPointerPosition();

  // One frame of pointer events; the UI system calls it in the first phase of a frame.
  void Process();
  // Ends what is under way (exits, an open press or drag) without telling anyone.
  void Reset();

 private:
  // One pointer's press under way: the primary pointer's or another finger's.
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    Handle<GameObject> lastClicked;
  };
  struct Finger {
    int id = 0;
    bool live = false;
    PointerState state;
  };
  static constexpr size_t kMaxFingers = 10;

  void Press(PointerState& p, GameObject* hit);
  // `click` false: the press was called off (the finger vanished), so no click.
  void Release(PointerState& p, GameObject* hit, bool click = true);
  void ProcessDrag(PointerState& p);
  void HandleEnterExit(GameObject* target);
  void ProcessFingers();
  // Whether a pointer other than `self` holds or drags `go` now.
  bool HeldByOther(const GameObject* go, const PointerState& self) const;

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

  PointerState primary_;
  std::array<Finger, kMaxFingers> fingers_;
  std::vector<Handle<GameObject>> hovered_;
  bool seen_ = false;  // a first position has been taken
};

}  // namespace platform
