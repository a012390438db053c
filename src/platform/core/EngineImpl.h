#pragma once
// Engine internals shared by the core's .cpp files. Not for game code.
#include <deque>
#include <limits>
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
  // Scaled time before which the routine surely sleeps (its WaitForSeconds),
  // so the frame's look over the routines passes it by one compare; -inf for
  // every other wait, which is looked at in full.
  double sleepsUntil = -std::numeric_limits<double>::infinity();
  // The owner's other live routines, in the order they started
  // (Component::firstRoutine_), so that switching an object off stops its
  // routines without looking at everyone else's.
  uint32_t prevOfOwner = kNoRoutine, nextOfOwner = kNoRoutine;
  bool running = false;
  bool dead = true;
  void NoteWait() {
    const Routine::promise_type& p = h.promise();
    sleepsUntil = p.wait == detail::WaitKind::Scaled ? p.until : -std::numeric_limits<double>::infinity();
  }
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

// The components a frame phase calls, in creation order (serial). A list
// holds only components that have started, are running and use the phase:
// one joins when it starts or is switched on again (Wake), into `joining` in
// serial order, and is visited in the same pass when its place lies still
// ahead, as it would be in a list of everything; one that was switched off,
// destroyed or found not to override the method leaves after a pass, once
// such ones are an eighth of the list (one switched on again before that
// keeps its place and needs no joining). So a battle's hidden pooled effects
// and the parts of objects never switched on cost the frame next to nothing. `bit` marks a component as held (Component::phases_).
struct PhaseList {
  explicit PhaseList(uint8_t b) : bit(b) {}
  std::vector<Component*> items;
  std::vector<Component*> joining;
  uint8_t bit = 0;
  size_t idle = 0;       // items the last pass found off (they leave once they are many)
  bool passing = false;  // a pass is under way
  size_t cursor = 0;     // during a pass: the next of `joining` to visit
  uint64_t lastSerial = 0;  // during a pass: the serial last visited
  void Add(Component* c);
  // One pass: `call` runs the phase method of each held component for which
  // `live` holds when its turn comes; then the sweep.
  template <class Live, class Call>
  void Run(Live live, Call call);
  template <class Live>
  void Sweep(Live live);
};

struct Engine::Impl {
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<Component*> all;  // creation order
  PhaseList fixedPhase{1}, updatePhase{2}, latePhase{4};
  // A component that now runs joins the lists of the phases it uses.
  void Wake(Component* c);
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
