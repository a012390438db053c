/*
 * Creates scene objects, attaches components to them and carries the active state down the tree.
 * The scene's flat list owns each object, while parent and child links are plain pointers. During
 * a build, callbacks are held in a queue until EndBuild; destroy requests also only queue up, and
 * the engine carries them out at the end of the frame.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

unsigned long ObjectLayer::changes_ = 0;
unsigned long GameObject::hierarchyChanges_ = 0;

GameObject::GameObject(std::string n, Scene* s)
    : name(std::move(n)), transform_(this, life()), scene_(s) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine::Impl& e = CurrentImpl();
  Scene* s = parent ? parent->gameObject()->scene_ : e.active.get();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), s));
  GameObject* go = owned.get();
  s->objects_.push_back(std::move(owned));
  if (e.buildDepth > 0) {
    go->building_ = true;
    e.buildObjects.push_back(go);
  }
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->transform_.HierarchyTouched(parent);
    // Copied without callbacks, since the new object has no components yet.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Engine::Impl& e = CurrentImpl();
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ++hierarchyChanges_;
  transform_.StructureTouched();
  // Joined before any callback, so a component that Awake attaches comes later in the phase lists.
  e.Join(raw);
  if (e.buildDepth > 0 || building_) {
    e.buildQueue.push_back(raw);
    return;
  }
  // On an inactive object even Awake waits, until RefreshActive switches the object on.
  if (activeInHierarchy_) e.Activate(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  transform_.ActivityTouched();
  bool parentActive = transform_.parent_ ? transform_.parent_->gameObject_->activeInHierarchy_ : true;
  RefreshActive(parentActive);
}

// Activation is immediate and recursive: an object's components hear OnEnable
// (after Awake the first time) or OnDisable, then its children follow.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Stops the walk early: a child switched off by itself stays inactive when its parent is
  // switched on, so its subtree is left alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!building_ && !removed_) {
    Engine::Impl& e = CurrentImpl();
    // By index, because a callback may attach components and make the vector grow.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (activeInHierarchy_ != now) return;  // a callback flipped us again; it handled the rest
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now)
        e.Activate(c);
      else
        e.Deactivate(c);
    }
  }
  if (activeInHierarchy_ != now) return;
  // The children as they were before any callback, copied to the stack when
  // few (the usual pooled object), so switching one on allocates nothing.
  constexpr size_t kInline = 16;
  const size_t count = transform_.children_.size();
  Transform* inlineKids[kInline];
  std::vector<Transform*> manyKids;
  Transform** kids = inlineKids;
  // Up to 16 children fit on the stack; the 17th moves the copy to the heap.
  if (count > kInline) {
    manyKids = transform_.children_;
    kids = manyKids.data();
  } else {
    std::copy(transform_.children_.begin(), transform_.children_.end(), inlineKids);
  }
  // A child that a callback has moved to another parent is skipped.
  for (size_t i = 0; i < count; ++i)
    if (kids[i]->parent_ == &transform_) kids[i]->gameObject_->RefreshActive(activeInHierarchy_);
}

void GameObject::OnParentChanged() {
  Transform* p = transform_.parent_;
  Scene* target = p ? p->gameObject_->scene_ : CurrentImpl().active.get();
  // The scene changes before the active state, so callbacks already see the new one. An object
  // that becomes a root stays in its scene.
  if (p && target != scene_) MoveToScene(target);
  RefreshActive(p ? p->gameObject_->activeInHierarchy_ : true);
}

void GameObject::MoveToScene(Scene* target) {
  if (scene_ == target) return;
  auto& from = scene_->objects_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& u) { return u.get() == this; });
  if (it != from.end()) {
    // Ownership moves first; the erase then removes only an empty pointer, not the object.
    target->objects_.push_back(std::move(*it));
    from.erase(it);
  }
  scene_ = target;
  for (Transform* ch : transform_.children_) ch->gameObject_->MoveToScene(target);
}

void Destroy(GameObject* go, float delay) {
  if (!go || !go->alive()) return;
  Engine::Impl& e = CurrentImpl();
  if (delay > 0) {
    // Due on scaled time: delay 2 at time 10 gives 12. The pending flag stays clear, so an
    // immediate Destroy can still come first.
    e.delayedDestroys.emplace_back(go, Time::timeAsDouble() + delay);
    return;
  }
  if (go->destroyPending_) return;
  go->destroyPending_ = true;
  e.destroyObjects.push_back(go);
}

void Destroy(Component* c) {
  if (!c || !c->alive() || c->destroyPending_) return;
  // The flag keeps a component from being queued twice; OnDisable and OnDestroy follow in
  // ProcessDestroys.
  c->destroyPending_ = true;
  CurrentImpl().destroyComponents.push_back(c);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree moves from its root, so parent and children stay in one scene.
  Transform* root = go->transform()->root();
  Engine::Impl& e = CurrentImpl();
  root->gameObject()->MoveToScene(e.persistent.get());
}

}  // namespace platform
