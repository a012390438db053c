#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace platform {
namespace {

EventSystem* gCurrent = nullptr;
constexpr float kDoubleClickSeconds = 0.3f;

bool ToLocal(const Affine2& m, Vector2 p, Vector2& local) {
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // squashed flat: nothing to hit
  local = m.Inverse().Apply(p);
  return true;
}

// The public switches of the groups on an object, noted.
template <class Seen>
void NoteGroups(const GameObject* go, Seen& seen) {
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
      seen.flags.emplace_back(&g->blocksRaycasts, g->blocksRaycasts);
      seen.flags.emplace_back(&g->ignoreParentGroups, g->ignoreParentGroups);
    }
}

// Whether anything at or below a switched-off object could stop the pointer
// once switched on: a graphic that is a raycast target, enabled or not. The
// switches read are noted.
template <class Seen>
bool MayStopPointer(const Transform* t, Seen& seen) {
  bool may = false;
  for (auto& c : t->gameObject()->components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
      seen.flags.emplace_back(&g->raycastTarget, g->raycastTarget);
      may = may || g->raycastTarget;
    }
  for (const Transform* child : t->children()) may = MayStopPointer(child, seen) || may;
  return may;
}

// Last drawn first: children from the last, each before its parent.
//
// On the way every transform is watched for the pointer exactly when it leads
// to something that could stop it (`leads`): a graphic that is a raycast
// target below it (one only disabled counts), a clipping mask the pointer is
// outside of, an object switched off that holds such a graphic. A move of
// anything else (a rising damage number, say) cannot change the answer. The
// public switches read are noted, so a later frame can tell whether the
// answer could have changed.
template <class Seen>
GameObject* RaycastNode(Transform* t, const Affine2& parentM, CanvasGroup::State group, Vector2 p, Seen& seen,
                        bool& leads) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) {
    leads = MayStopPointer(t, seen);
    t->WatchHits(leads);
    return nullptr;
  }
  Affine2 m = parentM * Affine2::TRS(t->localPosition(), t->localEulerZ(), t->localScale());
  // CanvasGroup::Below, with the switches noted on the way.
  for (auto& c : go->components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g) continue;
    seen.flags.emplace_back(&g->blocksRaycasts, g->blocksRaycasts);
    seen.flags.emplace_back(&g->ignoreParentGroups, g->ignoreParentGroups);
    if (!g->enabled() || !g->alive()) continue;
    if (g->ignoreParentGroups) group = CanvasGroup::State{};
    group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
  }
  bool haveLocal = false;
  Vector2 local;
  if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
    auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
      if (!ToLocal(m, p, local) || !rt->rect().Contains(local)) {
        leads = true;
        t->WatchHits(true);
        return nullptr;
      }
      haveLocal = true;
    }
  }
  leads = false;
  const auto& kids = t->children();
  for (size_t i = kids.size(); i-- > 0;) {
    bool childLeads = false;
    GameObject* hit = RaycastNode(kids[i], m, group, p, seen, childLeads);
    leads = leads || childLeads;
    if (hit) {
      t->WatchHits(true);
      leads = true;
      return hit;
    }
  }
  GameObject* hit = nullptr;
  if (group.blocksRaycasts) {
    for (auto& c : go->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g) continue;
      seen.flags.emplace_back(&g->raycastTarget, g->raycastTarget);
      if (!g->raycastTarget) continue;
      leads = true;
      if (!g->alive() || !g->isActiveAndEnabled()) continue;
      if (!haveLocal && !ToLocal(m, p, local)) break;
      haveLocal = true;
      if (g->HitTest(local)) {
        hit = go;
        break;
      }
    }
  }
  t->WatchHits(leads);
  return hit;
}

GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* x = a->transform(); x; x = x->parent())
    for (Transform* y = b->transform(); y; y = y->parent())
      if (x == y) return x->gameObject();
  return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
  gCurrent = this;
  hovered_.reserve(16);
}

EventSystem::~EventSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::current() { return gCurrent; }

GameObject* EventSystem::RaycastTop(Vector2 p) const {
  // A scratch list of its own, reused: the kept answer's notes stay as they are.
  Seen& seen = scratchSeen_;
  seen.clear();
  const std::vector<Canvas*>& canvases = Canvas::Ordered();
  for (size_t i = canvases.size(); i-- > 0;) {
    Transform* t = canvases[i]->transform();
    seen.orders.emplace_back(&canvases[i]->sortingOrder, canvases[i]->sortingOrder);
    Transform* parent = t->parent();
    for (Transform* above = parent; above; above = above->parent()) {
      above->WatchHits(true);
      NoteGroups(above->gameObject(), seen);
    }
    Affine2 parentM = parent ? parent->LocalToWorld() : Affine2{};
    CanvasGroup::State above = parent ? CanvasGroup::Combined(parent->gameObject()) : CanvasGroup::State{};
    bool leads = false;
    if (GameObject* hit = RaycastNode(t, parentM, above, p, seen, leads)) return hit;
  }
  return nullptr;
}

bool EventSystem::HitStillHolds(Vector2 p) const {
  if (!hitKnown_ || p != hitPosition_ || hitRevision_ != Transform::hitRevision() ||
      hitLayout_ != RectTransform::layoutRevision() || hitCanvases_ != Canvas::listRevision())
    return false;
  // Nothing noted can have gone: a destroyed component counts a change above.
  for (auto& [flag, value] : seenOnHit_.flags)
    if (*flag != value) return false;
  for (auto& [order, value] : seenOnHit_.orders)
    if (*order != value) return false;
  return true;
}

GameObject* EventSystem::HitAt(Vector2 p) const {
  if (HitStillHolds(p)) return hit_.get();
  // Counts first: the look-up itself may start watching transforms.
  std::uint64_t revision = Transform::hitRevision();
  std::uint64_t layout = RectTransform::layoutRevision();
  unsigned long long canvases = Canvas::listRevision();
  seenOnHit_.clear();
  GameObject* hit = nullptr;
  const std::vector<Canvas*>& ordered = Canvas::Ordered();
  // Every canvas's order, also those below the hit: one of them may rise above it.
  for (Canvas* c : ordered) seenOnHit_.orders.emplace_back(&c->sortingOrder, c->sortingOrder);
  for (size_t i = ordered.size(); i-- > 0 && !hit;) {
    Transform* t = ordered[i]->transform();
    Transform* parent = t->parent();
    for (Transform* above = parent; above; above = above->parent()) {
      above->WatchHits(true);
      NoteGroups(above->gameObject(), seenOnHit_);
    }
    Affine2 parentM = parent ? parent->LocalToWorld() : Affine2{};
    CanvasGroup::State above = parent ? CanvasGroup::Combined(parent->gameObject()) : CanvasGroup::State{};
    bool leads = false;
    hit = RaycastNode(t, parentM, above, p, seenOnHit_, leads);
  }
  hit_ = hit;
  hitKnown_ = true;
  hitPosition_ = p;
  hitRevision_ = revision;
  hitLayout_ = layout;
  hitCanvases_ = canvases;
  return hit;
}

bool EventSystem::IsPointerOverGameObject() const {
  Vector3 p = Input::mousePosition();
  Vector2 pos{p.x, p.y};
  long frame = Time::frameCount();
  if (cacheFrame_ != frame || cachePosition_ != pos) {
    cacheOver_ = HitAt(pos) != nullptr;
    cacheFrame_ = frame;
    cachePosition_ = pos;
  }
  return cacheOver_;
}

void EventSystem::Reset() {
  hovered_.clear();
  primary_ = PointerState{};
  for (Finger& f : fingers_) f = Finger{};
  seen_ = false;
  cacheFrame_ = -1;
  hitKnown_ = false;
  hit_.reset();
  seenOnHit_.clear();
}

namespace {
// The pointer whose events are being sent, for EventPointerPosition.
const PointerEventData* gDispatching = nullptr;

struct Dispatching {
  explicit Dispatching(const PointerEventData& d) : before(gDispatching) { gDispatching = &d; }
  ~Dispatching() { gDispatching = before; }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;
  const PointerEventData* before;
};
}  // namespace

Vector3 EventSystem::EventPointerPosition() {
  if (gDispatching) return {gDispatching->position.x, gDispatching->position.y, 0};
  return Input::mousePosition();
}

void EventSystem::Process() {
  Vector3 p3 = Input::mousePosition();
  Vector2 pos{p3.x, p3.y};
  const bool held = Input::GetMouseButton(0);
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool touch = Input::primaryPointerId() != -1;
  PointerEventData& data = primary_.data;

  data.pointerId = Input::primaryPointerId();
  data.delta = seen_ ? pos - data.position : Vector2{};
  data.position = pos;
  data.scrollDelta = Input::mouseScrollDelta();
  seen_ = true;

  Handle<GameObject> hit(HitAt(pos));
  data.pointerCurrentRaycast = hit;
  cacheFrame_ = Time::frameCount();
  cachePosition_ = pos;
  cacheOver_ = hit.get() != nullptr;

  {
    Dispatching dispatching(data);
    // Let go and pressed again within one frame: the old press ends first.
    const bool releaseFirst = down && up && held;
    if (releaseFirst && primary_.pressed) Release(primary_, hit.get());

    // A finger is over things only while it touches the glass.
    if (!touch || held || down || up) HandleEnterExit(hit.get());

    if (down && !primary_.pressed) Press(primary_, hit.get());
    ProcessDrag(primary_);
    // Released, or gone without a release (everything let go when the focus was lost).
    if (primary_.pressed && ((up && !releaseFirst) || !held)) Release(primary_, hit.get(), up);
    if (touch && !held) HandleEnterExit(nullptr);

    if (data.scrollDelta != Vector2{} && hit)
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.get(), data, &IScrollHandler::OnScroll);
  }
  ProcessFingers();
}

void EventSystem::ProcessFingers() {
  const int primaryId = Input::primaryPointerId();
  for (Finger& f : fingers_) f.live = false;
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.fingerId == primaryId) continue;  // the primary pointer, above
    Finger* finger = nullptr;
    for (Finger& f : fingers_)
      if (f.state.pressed && f.id == t.fingerId) finger = &f;
    if (!finger && t.pressedThisFrame) {
      for (Finger& f : fingers_)
        if (!f.state.pressed && !f.live) {
          finger = &f;
          break;
        }
      if (!finger) continue;  // more fingers than anyone plays with
      finger->id = t.fingerId;
      finger->state = PointerState{};
      finger->state.data.pointerId = t.fingerId;
      finger->state.data.position = t.position;
      finger->live = true;
      Dispatching dispatching(finger->state.data);
      Press(finger->state, RaycastTop(t.position));
    }
    if (!finger) continue;
    finger->live = true;
    PointerState& p = finger->state;
    Dispatching dispatching(p.data);
    p.data.delta = t.position - p.data.position;
    p.data.position = t.position;
    p.data.pointerCurrentRaycast = RaycastTop(t.position);
    ProcessDrag(p);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
      Release(p, p.data.pointerCurrentRaycast.get(), t.phase == TouchPhase::Ended);
  }
  // A finger forgotten without letting go (the focus was lost) ends its press without a click.
  for (Finger& f : fingers_)
    if (f.state.pressed && !f.live) {
      Dispatching dispatching(f.state.data);
      Release(f.state, nullptr, false);
    }
}

bool EventSystem::HeldByOther(const GameObject* go, const PointerState& self) const {
  if (!go) return false;
  auto holds = [go](const PointerState& p) {
    return p.pressed && (p.data.pointerPress.get() == go || p.data.pointerDrag.get() == go);
  };
  if (&primary_ != &self && holds(primary_)) return true;
  for (const Finger& f : fingers_)
    if (&f.state != &self && holds(f.state)) return true;
  return false;
}

void EventSystem::Press(PointerState& p, GameObject* hit) {
  PointerEventData& data = p.data;
  Handle<GameObject> target(hit);
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.used = false;
  p.pressed = true;

  // An element another pointer holds answers that pointer alone.
  if (target && (HeldByOther(ExecuteEvents::GetEventHandler<IPointerDownHandler>(target.get()), p) ||
                 HeldByOther(ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.get()), p) ||
                 HeldByOther(ExecuteEvents::GetEventHandler<IDragHandler>(target.get()), p)))
    target.reset();

  GameObject* pressedBy = nullptr;
  if (target) {
    pressedBy = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target.get(), data,
                                                                      &IPointerDownHandler::OnPointerDown);
    // Nothing hears the press itself: a click handler still gets the click.
    if (!pressedBy && target) pressedBy = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.get());
  }
  float now = Time::realtimeSinceStartup();
  if (pressedBy && p.lastClicked.get() == pressedBy && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  p.lastClicked = pressedBy;

  data.pointerPress = pressedBy;
  data.rawPointerPress = target;
  data.pointerDrag = target ? ExecuteEvents::GetEventHandler<IDragHandler>(target.get()) : nullptr;
  if (GameObject* drag = data.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessDrag(PointerState& p) {
  PointerEventData& data = p.data;
  if (!p.pressed || !data.pointerDrag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    float threshold = pixelDragThreshold;
    bool start = !data.useDragThreshold ||
                 (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
    if (!start) return;
    data.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
  }
  // A press that became a drag of something else ends here: no click.
  if (data.pointerPress.get() != data.pointerDrag.get()) {
    if (GameObject* press = data.pointerPress.get())
      ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
  }
  if (GameObject* drag = data.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerState& p, GameObject* hit, bool click) {
  PointerEventData& data = p.data;
  Handle<GameObject> target(hit);
  p.pressed = false;
  if (GameObject* press = data.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = target ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.get()) : nullptr;
  GameObject* press = data.pointerPress.get();
  if (click && press && press == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
  if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
  data.eligibleForClick = false;
  data.pointerPress.reset();
  data.rawPointerPress.reset();
  data.pointerDrag.reset();
  data.dragging = false;
}

void EventSystem::HandleEnterExit(GameObject* targetRaw) {
  Handle<GameObject> target(targetRaw);
  // Nothing entered any more, or the last element is gone: leave everything.
  if (!target || !primary_.data.pointerEnter) {
    for (size_t i = 0; i < hovered_.size(); ++i)  // the element first, then up its parents
      if (GameObject* go = hovered_[i].get())
        ExecuteEvents::Execute<IPointerExitHandler>(go, primary_.data, &IPointerExitHandler::OnPointerExit);
    hovered_.clear();
    if (!target) {
      primary_.data.pointerEnter.reset();
      return;
    }
  }
  if (primary_.data.pointerEnter.get() == target.get()) return;
  GameObject* common = FindCommonRoot(primary_.data.pointerEnter.get(), target.get());
  if (GameObject* old = primary_.data.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && t == common->transform()) break;
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(go, primary_.data, &IPointerExitHandler::OnPointerExit);
      std::erase_if(hovered_, [go](const Handle<GameObject>& h) { return !h || h.get() == go; });
    }
  }
  primary_.data.pointerEnter = target;
  if (!target) return;
  for (Transform* t = target->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (go == common) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(go, primary_.data, &IPointerEnterHandler::OnPointerEnter);
    hovered_.push_back(go);
  }
}

}  // namespace platform
