#pragma once
// Behaviour components: the game's code is a set of these attached to scene
// objects. The engine calls their lifecycle methods in the order written down
// in Engine.cpp (one frame) and GameObject.cpp (creation, activation, destroy).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Engine;

inline constexpr uint32_t kNoRoutine = ~uint32_t{0};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Place among all components made so far, the newest last; a kept object
  // that comes back (Templates::KeepForReuse) takes new ones, so it sorts and
  // runs as a new object would. Queries break ties with it.
  uint64_t serial() const { return serial_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed routines owned by this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsRunning(RoutineHandle handle) const;

  // Delayed calls on scaled time, named so that they can be cancelled.
  void Invoke(std::string_view name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string_view name, float delay, float interval, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults note that they are not overridden, so the frame loop stops
  // calling them: a component pays only for the phases it uses.
  virtual void Update() { skipUpdate_ = true; }
  virtual void FixedUpdate() { skipFixed_ = true; }
  virtual void LateUpdate() { skipLate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Objects of a kept template (Templates::KeepForReuse) are parked when
  // destroyed and come back from the next Instantiate of it as if made new.
  // OnBuilt: the builder is done, before the first Awake (note what the
  // builder left that play may change). Renew: the object was destroyed (its
  // OnDisable and OnDestroy have run); put back what the builder left and
  // answer true, or false when this component cannot, and the object is freed
  // as usual. OnRevive: the object comes back, with new lives, before its
  // Awake; handles the builder set to the object's own parts are relinked
  // here. A class that adds state to a renewable base overrides Renew too.
  virtual void OnBuilt() {}
  virtual bool Renew() { return false; }
  virtual void OnRevive() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend struct PhaseList;
  friend void Destroy(Component*);
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool running_ = false;  // OnEnable called, OnDisable not yet
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy done; memory goes at end of frame
  bool destroyPending_ = false;
  bool skipUpdate_ = false, skipFixed_ = false, skipLate_ = false;
  bool builtEnabled_ = true;
  uint8_t phases_ = 0;  // the frame phase lists that hold it (PhaseList::bit)
  int routineCount_ = 0;
  uint32_t firstRoutine_ = kNoRoutine, lastRoutine_ = kNoRoutine;  // slots of its live routines
  uint64_t serial_ = 0;
};

}  // namespace platform
