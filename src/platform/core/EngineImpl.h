#pragma once
// Engine internals shared by the core's .cpp files. Not for game code.
#include <deque>
#include <map>
#include <optional>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace platform {

struct RoutineSlot {
  Routine::Handle h;
  Component* owner = nullptr;
  uint32_t generation = 1;
  RoutineHandle parent;
  bool running = false;
  bool dead = true;
};

struct Invocation {
  Component* owner;
  std::string name;
  double due;
  float interval;  // < 0: once
  std::function<void()> call;
  uint64_t order;
  bool dead = false;
};

struct SceneEntry {
  std::string name;
  int buildIndex;
  SceneBuilder builder;
};

// The components a frame phase calls, in creation order. Every new component
// joins every list; the first call of a phase method it does not override
// marks it, and the list drops the marked ones after that pass, so a frame
// touches only the components that do something in the phase.
struct PhaseList {
  std::vector<Component*> items;
  bool stale = false;  // some item was marked or destroyed since the last sweep
};

struct Engine::Impl {
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<Component*> all;  // creation order
  PhaseList fixedPhase, updatePhase, latePhase;
  std::vector<Component*> pendingStart;
  bool componentsDirty = false;

  int buildDepth = 0;
  std::vector<Component*> buildQueue;
  // The queues being activated, one per nested EndBuild (an Awake may build
  // more); a deque, so a nested one's room never moves an outer one's.
  std::deque<std::vector<Component*>> buildWork;
  size_t buildWorkDepth = 0;
  std::vector<GameObject*> buildObjects;

  std::vector<GameObject*> destroyObjects;
  std::vector<Component*> destroyComponents;
  // What a destroy pass works through, swapped with the lists above so that
  // both keep their room from frame to frame.
  std::vector<GameObject*> destroyObjectsWork;
  std::vector<Component*> destroyComponentsWork;
  std::vector<std::pair<Handle<GameObject>, double>> delayedDestroys;

  // Kept templates' objects (Templates::KeepForReuse): roots parked in this
  // frame's destroys, moved to their scene's park when the frame compacts.
  std::vector<GameObject*> parking;
  std::vector<Component*> reviving;  // scratch of a tree coming back
  bool unloading = false;            // a whole scene goes: nothing is parked
  uint64_t nextSerial = 0;
  size_t reused = 0;  // trees taken back from a park

  std::vector<RoutineSlot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> activeRoutines;
  size_t liveRoutines = 0;

  std::deque<Invocation> invocations;  // a deque: calls may add more while one runs
  std::vector<size_t> dueScratch;
  uint64_t invokeOrder = 0;

  // Scene switching.
  std::optional<int> pendingLoad;  // build index
  struct AsyncLoad {
    std::shared_ptr<AsyncOperation> op;
    int buildIndex;
    long startFrame;
  };
  std::optional<AsyncLoad> asyncLoad;
  std::map<int, std::function<void(Scene&)>> sceneLoadedListeners;
  int nextListenerId = 1;

  double fixedAccumulator = 0;

  // Lifecycle helpers.
  void Activate(Component* c);
  void Deactivate(Component* c);
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void DestroyObjectNow(GameObject* go);
  void DestroyTree(GameObject* go);
  // Kept templates: what the builder left; parking a destroyed tree; taking
  // one back for a new copy (null when none is parked).
  void NoteBuilt(GameObject* go, const GameObject* root, unsigned generation);
  bool Renewable(GameObject* go, const GameObject* root);
  void Park(GameObject* root);
  GameObject* TakeParked(const Template* t, Transform* parent);
  void DestroyComponentNow(Component* c);
  void ProcessDestroys();
  void Compact();
  void Join(Component* c) {
    c->serial_ = ++nextSerial;
    all.push_back(c);
    fixedPhase.items.push_back(c);
    updatePhase.items.push_back(c);
    latePhase.items.push_back(c);
  }
  void UnloadScene(Scene& s);
  void LoadNow(int buildIndex);

  // Routines.
  RoutineHandle Start(Component* owner, Routine::Handle h, RoutineHandle parent);
  void Stop(RoutineHandle rh);
  void StopAllOf(Component* owner);
  bool IsRunning(RoutineHandle rh) const;
  void ResumeRoutines();
  void RunInvokes();
  void ReleaseSlot(uint32_t index);
  RoutineSlot* SlotOf(RoutineHandle rh);
};

Engine::Impl& CurrentImpl();
inline constexpr float kDefaultBackgroundLoadSeconds = 0.5f;
extern float gBackgroundLoadSeconds;
const std::vector<SceneEntry>& SceneRegistry();

}  // namespace platform
