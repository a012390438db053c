/*
 * Keeps a process-wide list of enabled canvases and fits root canvases to the screen. Awake
 * numbers a canvas, OnEnable and OnDisable add and remove it, and Ordered() filters and sorts the
 * list for its callers. Each of these lifecycle steps also raises a counter, which EventSystem
 * compares before it reuses a kept pointer hit.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
unsigned long long gSequence = 0;
unsigned long long gListChanges = 0;
}  // namespace

void Canvas::Awake() {
  sequence_ = ++gSequence;
  ++gListChanges;
  RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
  ++gListChanges;
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
  ++gListChanges;
  std::erase(Enabled(), this);
}

// EventSystem keeps pointers to sortingOrder; the raised count makes it drop them instead of
// reading a destroyed canvas.
void Canvas::OnDestroy() { ++gListChanges; }

unsigned long long Canvas::listRevision() { return gListChanges; }

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

// Only enabled canvases above count, so switching off an outer canvas can make the inner one a
// root.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    for (auto* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Canvas::RootOf(const GameObject* go) {
  Canvas* found = nullptr;
  // The walk does not stop at the first match: an enabled canvas higher up replaces it, leaving
  // the topmost.
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

void Canvas::Layout() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  float scale = scaleFactor();
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // A 1920x1080 screen at scale 1.5 gives 1280x720 units, centred at (960, 540).
  Vector2 size = screen / scale;
  // The canvas is its own reference: no parent rectangle, pivot at its centre.
  if (rt->anchorMin() != Vector2{} || rt->anchorMax() != Vector2{} || rt->pivot() != Vector2{0.5f, 0.5f} ||
      rt->sizeDelta() != size)
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, size, rt->anchoredPosition());
  Transform* t = transform();
  Vector3 s = t->localScale();
  if (s.x != scale || s.y != scale) t->SetLocalScale({scale, scale, s.z});
  Vector3 p = t->position();
  if (p.x != screen.x * 0.5f || p.y != screen.y * 0.5f) t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, p.z});
  if (t->localEulerZ() != 0) t->SetLocalEulerZ(0);
}

const std::vector<Canvas*>& Canvas::Ordered() {
  static std::vector<Canvas*> out;
  out.clear();
  for (Canvas* c : Enabled())
    if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Awake gives each canvas its own sequence_, so equal sortingOrder values still come out of the
  // unstable std::sort in a fixed order.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence_ < b->sequence_;
  });
  return out;
}

}  // namespace platform
