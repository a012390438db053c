#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and the
// components attached. Owned by their scene; game code keeps Handle<>s.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
struct Template;

// An object's collision layer: reads and writes as its int. Every change is
// counted, so the physics world knows when a collider must move to the tree
// of its new layer before the next query.
class ObjectLayer {
 public:
  constexpr ObjectLayer(int value = 0) : value_(value) {}  // NOLINT: a layer reads as its int
  ObjectLayer(const ObjectLayer&) = default;
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  ObjectLayer& operator=(int value) {
    if (value != value_) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }
  constexpr operator int() const { return value_; }  // NOLINT
  // Changes of any object's layer since the process started.
  static unsigned long changes() { return changes_; }

 private:
  int value_;
  static unsigned long changes_;
};

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Creates an object in the active scene, or under `parent` (and in its scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer = 0;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }
  const Template* sourceTemplate() const { return template_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }

  // Counts every change anywhere of which components an object has or of
  // which object is whose parent: an answer of GetComponentInParent kept
  // beside this count stays good while the count has not moved.
  static unsigned long hierarchyChanges() { return hierarchyChanges_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend void Destroy(GameObject*, float);
  friend void DontDestroyOnLoad(GameObject*);
  friend GameObject* Instantiate(const Template*, Vector3, float, Transform*);
  friend struct ObjectAccess;
  GameObject(std::string n, Scene* s);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);  // recomputes activeInHierarchy below here
  void OnParentChanged();
  void MoveToScene(Scene* s);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_;
  ComponentList components_;
  Scene* scene_;
  const Template* template_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool building_ = false;  // created inside a builder: lifecycle calls wait for it
  bool removed_ = false;   // destroyed; erased from its scene at the end of the frame
  bool parked_ = false;    // destroyed and kept, to come back from its template

  // What the builder of a kept template left (Templates::KeepForReuse), put
  // back when the object comes back: the root of the kept tree this object
  // was built in, the shape (so a tree that lost or gained parts is freed
  // instead) and the values play may change.
  const GameObject* keptRoot_ = nullptr;
  unsigned keptGeneration_ = 0;  // the template's builder it was made by
  unsigned builtComponents_ = 0, builtChildren_ = 0;
  bool builtActive_ = true;
  int builtLayer_ = 0;
  Vector3 builtPosition_{}, builtScale_{1, 1, 1};
  float builtRotation_ = 0;

  static unsigned long hierarchyChanges_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Destroys at the end of the frame (after `delay` scaled seconds when given).
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c);
// Moves a root object (or the root of the given object) to the scene that survives loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace platform
