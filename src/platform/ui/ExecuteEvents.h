#pragma once
// Sending pointer events to the components that implement their interfaces.
#include "platform/core/GameObject.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ExecuteEvents {

// Whether an object has an active, enabled component implementing H.
template <class H>
bool CanHandle(const GameObject* go) {
  if (!go || !go->alive() || !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The nearest object at or above `go` that handles H, or none.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls `fn` on every active, enabled component of `go` implementing H, in
// component order. Handlers may add components or destroy things meanwhile.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  if (!go || !go->alive() || !go->activeInHierarchy()) return false;
  Handle<GameObject> keep(go);
  bool handled = false;
  for (size_t i = 0; keep && i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) {
      (h->*fn)(data);
      handled = true;
    }
  }
  return handled;
}

// Sends to the nearest handler at or above `go`; returns the object that handled it.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, data, fn);
  return target;
}

}  // namespace platform::ExecuteEvents
