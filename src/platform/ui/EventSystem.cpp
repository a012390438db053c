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
  data_ = PointerEventData{};
  pressed_ = false;
  seen_ = false;
  lastClicked_.reset();
  cacheFrame_ = -1;
  hitKnown_ = false;
  hit_.reset();
  seenOnHit_.clear();
}

void EventSystem::Process() {
  Vector3 p3 = Input::mousePosition();
  Vector2 pos{p3.x, p3.y};
  const bool held = Input::GetMouseButton(0);
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool touch = Input::primaryPointerId() != -1;

  data_.pointerId = Input::primaryPointerId();
  data_.delta = seen_ ? pos - data_.position : Vector2{};
  data_.position = pos;
  data_.scrollDelta = Input::mouseScrollDelta();
  seen_ = true;

  Handle<GameObject> hit(HitAt(pos));
  data_.pointerCurrentRaycast = hit;
  cacheFrame_ = Time::frameCount();
  cachePosition_ = pos;
  cacheOver_ = hit.get() != nullptr;

  // Let go and pressed again within one frame: the old press ends first.
  const bool releaseFirst = down && up && held;
  if (releaseFirst && pressed_) Release(hit.get());

  // A finger is over things only while it touches the glass.
  if (!touch || held || down || up) HandleEnterExit(hit.get());

  if (down && !pressed_) Press(hit.get());
  ProcessDrag();
  if (pressed_ && ((up && !releaseFirst) || !held)) Release(hit.get());
  if (touch && !held) HandleEnterExit(nullptr);

  if (data_.scrollDelta != Vector2{} && hit)
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.get(), data_, &IScrollHandler::OnScroll);
}

void EventSystem::Press(GameObject* hit) {
  Handle<GameObject> target(hit);
  data_.eligibleForClick = true;
  data_.delta = {};
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.pressPosition = data_.position;
  data_.used = false;
  pressed_ = true;

  GameObject* pressedBy = nullptr;
  if (target) {
    pressedBy = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target.get(), data_,
                                                                      &IPointerDownHandler::OnPointerDown);
    // Nothing hears the press itself: a click handler still gets the click.
    if (!pressedBy && target) pressedBy = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.get());
  }
  float now = Time::realtimeSinceStartup();
  if (pressedBy && lastClicked_.get() == pressedBy && now - data_.clickTime < kDoubleClickSeconds)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;
  lastClicked_ = pressedBy;

  data_.pointerPress = pressedBy;
  data_.rawPointerPress = target;
  data_.pointerDrag = target ? ExecuteEvents::GetEventHandler<IDragHandler>(target.get()) : nullptr;
  if (GameObject* drag = data_.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data_,
                                                            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessDrag() {
  if (!pressed_ || !data_.pointerDrag || !data_.IsPointerMoving()) return;
  if (!data_.dragging) {
    float threshold = pixelDragThreshold;
    bool start = !data_.useDragThreshold ||
                 (data_.pressPosition - data_.position).SqrMagnitude() >= threshold * threshold;
    if (!start) return;
    data_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(data_.pointerDrag.get(), data_, &IBeginDragHandler::OnBeginDrag);
  }
  // A press that became a drag of something else ends here: no click.
  if (data_.pointerPress.get() != data_.pointerDrag.get()) {
    if (GameObject* press = data_.pointerPress.get())
      ExecuteEvents::Execute<IPointerUpHandler>(press, data_, &IPointerUpHandler::OnPointerUp);
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
  }
  if (GameObject* drag = data_.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(drag, data_, &IDragHandler::OnDrag);
}

void EventSystem::Release(GameObject* hit) {
  Handle<GameObject> target(hit);
  pressed_ = false;
  if (GameObject* press = data_.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, data_, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = target ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.get()) : nullptr;
  GameObject* press = data_.pointerPress.get();
  if (press && press == clickHandler && data_.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(press, data_, &IPointerClickHandler::OnPointerClick);
  if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, data_, &IEndDragHandler::OnEndDrag);
  data_.eligibleForClick = false;
  data_.pointerPress.reset();
  data_.rawPointerPress.reset();
  data_.pointerDrag.reset();
  data_.dragging = false;
}

void EventSystem::HandleEnterExit(GameObject* targetRaw) {
  Handle<GameObject> target(targetRaw);
  // Nothing entered any more, or the last element is gone: leave everything.
  if (!target || !data_.pointerEnter) {
    for (size_t i = 0; i < hovered_.size(); ++i)  // the element first, then up its parents
      if (GameObject* go = hovered_[i].get())
        ExecuteEvents::Execute<IPointerExitHandler>(go, data_, &IPointerExitHandler::OnPointerExit);
    hovered_.clear();
    if (!target) {
      data_.pointerEnter.reset();
      return;
    }
  }
  if (data_.pointerEnter.get() == target.get()) return;
  GameObject* common = FindCommonRoot(data_.pointerEnter.get(), target.get());
  if (GameObject* old = data_.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && t == common->transform()) break;
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(go, data_, &IPointerExitHandler::OnPointerExit);
      std::erase_if(hovered_, [go](const Handle<GameObject>& h) { return !h || h.get() == go; });
    }
  }
  data_.pointerEnter = target;
  if (!target) return;
  for (Transform* t = target->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (go == common) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(go, data_, &IPointerEnterHandler::OnPointerEnter);
    hovered_.push_back(go);
  }
}

}  // namespace platform
