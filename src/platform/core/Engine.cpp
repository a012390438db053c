#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resets.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"

namespace platform {
namespace {
Engine* gEngine = nullptr;
constexpr double kMaxFrameDelta = 1.0 / 3.0;  // a long hitch never runs more fixed steps than this

}  // namespace

// ---- frame phase lists ----------------------------------------------------

void PhaseList::Add(Component* c) {
  c->phases_ |= bit;
  if (passing && c->serial_ < lastSerial) ++cursor;  // its turn in this pass is gone: it waits for the sweep
  if (joining.empty() || joining.back()->serial_ < c->serial_) {
    joining.push_back(c);
    return;
  }
  auto at = std::upper_bound(joining.begin(), joining.end(), c->serial_,
                             [](uint64_t serial, const Component* x) { return serial < x->serial_; });
  joining.insert(at, c);
}

// The held and the joining, in serial order, as one list. Neither is walked
// by iterator: calls add to `joining` (after the cursor when their place is
// still ahead), and `items` stays as it is until the sweep.
template <class Live, class Call>
void PhaseList::Run(Live live, Call call) {
  passing = true;
  cursor = 0;
  lastSerial = 0;
  size_t i = 0;
  for (;;) {
    Component* c;
    if (cursor < joining.size() && (i == items.size() || joining[cursor]->serial_ < items[i]->serial_))
      c = joining[cursor++];
    else if (i < items.size())
      c = items[i++];
    else
      break;
    lastSerial = c->serial_;
    if (live(c)) call(c);
    if (!live(c)) ++idle;
  }
  passing = false;
  Sweep(live);
  idle = 0;
}

template <class Live>
void PhaseList::Sweep(Live live) {
  const bool prune = idle * 8 > items.size();
  if (!prune && joining.empty()) return;
  auto leave = [&](Component* c) {
    if (live(c)) return false;
    c->phases_ &= static_cast<uint8_t>(~bit);
    return true;
  };
  if (prune) std::erase_if(items, leave);
  std::erase_if(joining, leave);
  if (joining.empty()) return;
  // Merged from the back, in place.
  size_t a = items.size(), b = joining.size(), out = a + b;
  items.resize(out);
  while (b > 0) {
    if (a > 0 && items[a - 1]->serial_ > joining[b - 1]->serial_)
      items[--out] = items[--a];
    else
      items[--out] = joining[--b];
  }
  joining.clear();
}

void Engine::Impl::Wake(Component* c) {
  if (!c->skipFixed_ && !(c->phases_ & fixedPhase.bit)) fixedPhase.Add(c);
  if (!c->skipUpdate_ && !(c->phases_ & updatePhase.bit)) updatePhase.Add(c);
  if (!c->skipLate_ && !(c->phases_ & latePhase.bit)) latePhase.Add(c);
}

Engine::Impl& CurrentImpl() {
  assert(gEngine && "no engine: create a platform::Engine first");
  return gEngine->impl();
}

Engine& Engine::Get() {
  assert(gEngine);
  return *gEngine;
}
bool Engine::Exists() { return gEngine != nullptr; }

Engine::Engine(EngineOptions options) : options_(options), impl_(std::make_unique<Impl>()) {
  assert(!gEngine && "only one engine at a time");
  gEngine = this;
  ResetTime();
  Random::InitState(options.seed);
  impl_->active.reset(new Scene("Untitled", -1));
  impl_->persistent.reset(new Scene("DontDestroyOnLoad", -1));
}

Engine::~Engine() {
  // Everything still alive hears OnDisable and OnDestroy, then systems go.
  impl_->UnloadScene(*impl_->active);
  impl_->UnloadScene(*impl_->persistent);
  impl_->Compact();
  for (auto& slot : impl_->slots)
    if (slot.h) slot.h.destroy();
  systems_.clear();
  gEngine = nullptr;
  impl_.reset();  // delayed calls let go of what they captured before the caches go
  ResetState();
}

void Engine::ResetTime() {
  TimeScale::Reset();
  Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
  Time::time_ = Time::realTime_ = 0;
  Time::frameCount_ = 0;
}

void Engine::ResetState() {
  assert(!gEngine && "the engine's state is reset only while no engine runs");
  ResetTime();
  Random::InitState(1);
  Clock::UseSystem();
  SceneManager::ClearRegistry();
  SceneManager::SetBackgroundLoadSeconds(kDefaultBackgroundLoadSeconds);
  Templates::Clear();
  RunResets(ResetScope::Engine);
}

size_t Engine::componentCount() const { return impl_->all.size(); }
size_t Engine::routineCount() const { return impl_->liveRoutines; }
size_t Engine::objectCount() const { return impl_->active->objects_.size() + impl_->persistent->objects_.size(); }

size_t Engine::reusedCount() const { return impl_->reused; }

void Engine::ReserveRoom(size_t moreObjects, size_t moreComponents) {
  Impl& e = *impl_;
  e.active->objects_.reserve(e.active->objects_.size() + moreObjects);
  e.active->parked_.reserve(e.active->parked_.size() + moreObjects);
  e.active->parkedRoots_.reserve(e.active->parkedRoots_.size() + moreObjects);
  e.buildObjects.reserve(e.buildObjects.size() + moreObjects);
  e.delayedDestroys.reserve(e.delayedDestroys.size() + moreObjects);
  e.destroyObjects.reserve(e.destroyObjects.size() + moreObjects);
  e.destroyObjectsWork.reserve(e.destroyObjectsWork.size() + moreObjects);
  for (std::vector<Component*>* list : {&e.all, &e.fixedPhase.items, &e.updatePhase.items, &e.latePhase.items})
    list->reserve(list->size() + moreComponents);
  for (PhaseList* phase : {&e.fixedPhase, &e.updatePhase, &e.latePhase})
    phase->joining.reserve(phase->joining.capacity() + moreComponents);
  for (std::vector<Component*>* list : {&e.pendingStart, &e.buildQueue, &e.reviving})
    list->reserve(list->capacity() + moreComponents);
  // The queue of a build and the one being activated trade places at every build.
  if (e.buildWork.empty()) e.buildWork.emplace_back();
  for (std::vector<Component*>& queue : e.buildWork) queue.reserve(queue.capacity() + moreComponents);
  // Life flags for as many, waiting in the small-block pool: a kept object
  // that comes back takes new ones while handles may still hold its old ones.
  std::vector<std::shared_ptr<detail::Life>> lives(4 * (moreObjects + moreComponents));
  for (auto& life : lives) life = std::allocate_shared<detail::Life>(PoolAllocator<detail::Life>{});
}

void Engine::RunFor(float seconds, float fps) {
  int frames = static_cast<int>(std::lround(seconds * fps));
  RunFrames(frames, 1.0f / fps);
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

// One frame, in this order:
//  1. systems' BeginFrame (input, host messages delivered to receivers)
//  2. fixed steps of 0.02 s as scaled time allows: FixedUpdate, then systems
//  3. Start for components that have not started, then Update; systems' AfterUpdate
//  4. routines resume, then delayed calls that are due
//  5. LateUpdate, then systems' LateFrame (tweens, animators)
//  6. Render (when rendering is on)
//  7. destroys take effect, a requested scene load happens, systems' EndFrame
// Within a phase, components run in creation order.
void Engine::RequestBackground() {
  if (background_ == Away::No) background_ = Away::Leaving;
}

void Engine::ReturnToForeground() {
  if (background_ == Away::No) return;
  const bool wasGone = background_ == Away::Gone;
  background_ = Away::No;
  if (wasGone)
    for (auto& s : systems_) s->OnEnterForeground();
}

void Engine::RequestLowMemory() {
  lowMemory_ = true;
  if (background_ == Away::Gone) FinishFrameRequests();
}

void Engine::FinishFrameRequests() {
  if (lowMemory_) {
    lowMemory_ = false;
    for (auto& s : systems_) s->OnLowMemory();
  }
  if (background_ == Away::Leaving) {
    background_ = Away::Gone;
    for (auto& s : systems_) s->OnEnterBackground();
  }
}

void Engine::Step(float dt) {
  Impl& e = *impl_;
  if (dt < 0) dt = 0;
  if (background_ == Away::Gone) {
    // No frame: only real time passes, for whatever waits on the app's return.
    Time::unscaledDeltaTime_ = dt;
    Time::deltaTime_ = 0;
    Time::realTime_ += dt;
    for (auto& s : systems_) s->WhileInBackground();
    return;
  }
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = dt;
  Time::realTime_ += dt;
  double scaled = std::min<double>(dt, kMaxFrameDelta) * Time::timeScale_;
  Time::deltaTime_ = static_cast<float>(scaled);
  Time::time_ += scaled;

  for (auto& s : systems_) s->BeginFrame();

  // 2. Fixed steps.
  e.fixedAccumulator += scaled;
  const float frameDelta = Time::deltaTime_;
  while (e.fixedAccumulator + 1e-9 >= Time::kFixedStep) {
    e.fixedAccumulator -= Time::kFixedStep;
    Time::deltaTime_ = Time::kFixedStep;
    e.fixedPhase.Run([](const Component* c) { return c->running_ && !c->skipFixed_; },
                     [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->AfterFixedStep();
  }
  Time::deltaTime_ = frameDelta;

  // 3. Start, then Update.
  for (size_t i = 0; i < e.pendingStart.size(); ++i) {
    Component* c = e.pendingStart[i];
    if (c->started_ || c->destroyed_ || !c->running_) continue;
    c->started_ = true;
    e.Wake(c);
    c->Start();
  }
  e.pendingStart.clear();
  e.updatePhase.Run([](const Component* c) { return c->running_ && !c->skipUpdate_; },
                    [](Component* c) { c->Update(); });
  for (auto& s : systems_) s->AfterUpdate();

  // 4. Routines, then delayed calls.
  e.ResumeRoutines();
  e.RunInvokes();

  // 5. LateUpdate, then animation.
  e.latePhase.Run([](const Component* c) { return c->running_ && !c->skipLate_; },
                  [](Component* c) { c->LateUpdate(); });
  for (auto& s : systems_) s->LateFrame();

  // 6. Render.
  if (renderEnabled)
    for (auto& s : systems_) s->Render();

  // 7. End of frame.
  for (auto& [h, due] : e.delayedDestroys)
    if (h && due <= Time::time_) Destroy(h.get());
  std::erase_if(e.delayedDestroys, [](auto& p) { return !p.first || p.first->destroyPending(); });
  e.ProcessDestroys();

  if (e.asyncLoad) {
    auto& al = *e.asyncLoad;
    if (Time::frameCount_ > al.startFrame) {
      float step = gBackgroundLoadSeconds > 0 ? 0.9f * dt / gBackgroundLoadSeconds : 0.9f;
      al.op->progress = std::min(0.9f, al.op->progress + step);
    }
    if (al.op->progress >= 0.9f && al.op->allowSceneActivation && !e.pendingLoad) {
      auto op = al.op;
      int index = al.buildIndex;
      e.asyncLoad.reset();
      e.LoadNow(index);
      op->progress = 1;
      op->isDone = true;
    }
  }
  if (e.pendingLoad) {
    int index = *e.pendingLoad;
    e.pendingLoad.reset();
    e.LoadNow(index);
  }
  e.Compact();
  for (auto& s : systems_) s->EndFrame();
  FinishFrameRequests();
}

// ---- lifecycle -----------------------------------------------------------

void Engine::Impl::Activate(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->running_) {
    c->running_ = true;
    if (c->started_) Wake(c);
    c->OnEnable();
    if (!c->started_) pendingStart.push_back(c);
  }
}

void Engine::Impl::Deactivate(Component* c) {
  if (c->running_) {
    c->running_ = false;
    c->OnDisable();
  }
  // Routines end with their object's activity, not with the component's enabled flag.
  if (c->routineCount_ > 0) StopAllOf(c);
}

void Engine::Impl::EndBuild() {
  if (--buildDepth > 0) return;
  for (GameObject* go : buildObjects) go->building_ = false;
  buildObjects.clear();
  if (buildWork.size() <= buildWorkDepth) buildWork.emplace_back();
  std::vector<Component*>& queue = buildWork[buildWorkDepth++];
  queue.swap(buildQueue);
  for (Component* c : queue)
    if (!c->destroyed_ && c->gameObject_->activeInHierarchy()) Activate(c);
  queue.clear();
  --buildWorkDepth;
}

void Engine::Impl::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->running_) {
    c->running_ = false;
    c->OnDisable();
  }
  if (c->routineCount_ > 0) StopAllOf(c);
  for (auto& inv : invocations)
    if (inv.owner == c) inv.dead = true;
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  ++GameObject::hierarchyChanges_;
  c->MarkDead();
  if (c->gameObject_) c->gameObject_->transform()->StructureTouched();
  componentsDirty = true;
}

void Engine::Impl::DestroyObjectNow(GameObject* go) {
  if (go->removed_) return;
  DestroyTree(go);
  if (!unloading) Park(go);
}

void Engine::Impl::DestroyTree(GameObject* go) {
  if (go->removed_) return;
  go->removed_ = true;
  go->destroyPending_ = true;
  for (auto& c : go->components_) DestroyComponentNow(c.get());
  // The children as they were, copied to the stack when few (the usual
  // object), so that a destroy allocates nothing.
  constexpr size_t kInline = 16;
  const size_t count = go->transform_.children_.size();
  Transform* inlineKids[kInline];
  std::vector<Transform*> manyKids;
  Transform** kids = inlineKids;
  if (count > kInline) {
    manyKids = go->transform_.children_;
    kids = manyKids.data();
  } else {
    std::copy(go->transform_.children_.begin(), go->transform_.children_.end(), inlineKids);
  }
  for (size_t i = 0; i < count; ++i) DestroyTree(kids[i]->gameObject_);
  Transform* p = go->transform_.parent_;
  if (p && !p->gameObject_->removed_) {
    auto& v = p->children_;
    v.erase(std::find(v.begin(), v.end(), &go->transform_));
  }
  go->MarkDead();
}

void Engine::Impl::ProcessDestroys() {
  // Destroys requested by OnDestroy calls are handled in the same pass.
  while (!destroyObjects.empty() || !destroyComponents.empty()) {
    destroyObjectsWork.swap(destroyObjects);
    destroyComponentsWork.swap(destroyComponents);
    for (GameObject* go : destroyObjectsWork) DestroyObjectNow(go);
    for (Component* c : destroyComponentsWork) DestroyComponentNow(c);
    destroyObjectsWork.clear();
    destroyComponentsWork.clear();
  }
}

void Engine::Impl::Compact() {
  if (!componentsDirty) return;
  componentsDirty = false;
  std::erase_if(all, [](Component* c) { return c->destroyed_; });
  for (PhaseList* phase : {&fixedPhase, &updatePhase, &latePhase}) {
    std::erase_if(phase->items, [](Component* c) { return c->destroyed_; });
    std::erase_if(phase->joining, [](Component* c) { return c->destroyed_; });
  }
  std::erase_if(pendingStart, [](Component* c) { return c->destroyed_; });
  std::erase_if(invocations, [](const Invocation& i) { return i.dead; });
  for (Scene* s : {active.get(), persistent.get()}) {
    for (auto& go : s->objects_) {
      if (!go->removed_)
        std::erase_if(go->components_, [](auto& c) { return c->destroyed_; });
      else if (go->parked_)
        s->parked_.push_back(std::move(go));
    }
    std::erase_if(s->objects_, [](auto& go) { return !go || go->removed_; });
  }
  for (GameObject* root : parking) root->scene_->parkedRoots_.push_back(root);
  parking.clear();
}

// ---- kept templates -------------------------------------------------------
//
// A kept template's copy that is destroyed goes through every step of a
// destroy (OnDisable, OnDestroy, its handles read none) and is then parked in
// its scene instead of freed, once each of its components has put back what
// the builder left (Renew). The next Instantiate of the template takes it
// back: new lives for every part, the lifecycle flags of a new object, new
// serials in the order its components were made, the end of every list, and
// the same activation as a copy just built. So it runs, sorts and is hit in
// the place a new copy would take, and plays the same.

void Engine::Impl::NoteBuilt(GameObject* go, const GameObject* root, unsigned generation) {
  go->keptRoot_ = root;
  go->keptGeneration_ = generation;
  go->builtComponents_ = static_cast<unsigned>(go->components_.size());
  go->builtChildren_ = static_cast<unsigned>(go->transform_.children_.size());
  go->builtActive_ = go->activeSelf_;
  go->builtLayer_ = go->layer;
  go->builtPosition_ = go->transform_.localPosition_;
  go->builtRotation_ = go->transform_.localRotation_;
  go->builtScale_ = go->transform_.localScale_;
  for (auto& c : go->components_) {
    c->builtEnabled_ = c->enabled_;
    c->OnBuilt();
  }
  for (Transform* ch : go->transform_.children_) NoteBuilt(ch->gameObject_, root, generation);
}

bool Engine::Impl::Renewable(GameObject* go, const GameObject* root) {
  // The tree as its builder made it: no part lost, gained or brought in.
  if (go->keptRoot_ != root || go->keptGeneration_ != root->keptGeneration_ ||
      go->components_.size() != go->builtComponents_ || go->transform_.children_.size() != go->builtChildren_)
    return false;
  for (auto& c : go->components_)
    if (!c->Renew()) return false;
  for (Transform* ch : go->transform_.children_)
    if (!Renewable(ch->gameObject_, root)) return false;
  return true;
}

void Engine::Impl::Park(GameObject* root) {
  const Template* t = root->template_;
  if (!t || !t->keep || root->keptRoot_ != root || root->keptGeneration_ != t->generation) return;
  if (root->scene_ != active.get() || !Renewable(root, root)) return;
  root->transform_.parent_ = nullptr;  // the parent let go of it when it was destroyed
  struct Mark {
    static void Tree(GameObject* go) {
      go->parked_ = true;
      for (Transform* ch : go->transform_.children_) Tree(ch->gameObject_);
    }
  };
  Mark::Tree(root);
  parking.push_back(root);
  componentsDirty = true;
}

GameObject* Engine::Impl::TakeParked(const Template* t, Transform* parent) {
  Scene* s = parent ? parent->gameObject_->scene_ : active.get();
  if (s != active.get()) return nullptr;
  auto& roots = s->parkedRoots_;
  GameObject* root = nullptr;
  for (size_t i = roots.size(); i-- > 0;)
    if (roots[i]->template_ == t && roots[i]->keptGeneration_ == t->generation) {
      root = roots[i];
      roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (!root) return nullptr;
  // Back into the scene, at its end, in the order the tree's objects had.
  reviving.clear();
  for (auto& owned : s->parked_) {
    if (!owned || owned->keptRoot_ != root) continue;
    GameObject* go = owned.get();
    s->objects_.push_back(std::move(owned));
    go->NewLife();
    go->transform_.ShareLifeOf(*go);
    go->removed_ = go->destroyPending_ = go->parked_ = false;
    go->building_ = true;
    buildObjects.push_back(go);
    go->activeSelf_ = go->builtActive_;
    go->layer = go->builtLayer_;
    Transform& tr = go->transform_;
    tr.SetLocalPosition(go->builtPosition_);
    tr.SetLocalEulerZ(go->builtRotation_);
    tr.SetLocalScale(go->builtScale_);
    if (go == root) {
      tr.parent_ = parent;
      tr.HierarchyTouched(parent);
      // A copy coming back at the top of the scene changes no one's parents:
      // its own parts keep theirs, and their colliders are registered afresh.
      if (parent) {
        parent->children_.push_back(&tr);
        ++Transform::parentChanges_;
      }
    }
    tr.ActivityTouched();
    const GameObject* up = tr.parent_ ? tr.parent_->gameObject_ : nullptr;
    go->activeInHierarchy_ = (up ? up->activeInHierarchy_ : true) && go->activeSelf_;
    for (auto& c : go->components_) {
      Component* k = c.get();
      k->NewLife();
      k->awoken_ = k->running_ = k->started_ = k->destroyed_ = k->destroyPending_ = false;
      k->skipUpdate_ = k->skipFixed_ = k->skipLate_ = false;
      k->phases_ = 0;  // the lists let go of it when it was destroyed
      k->enabled_ = k->builtEnabled_;
      reviving.push_back(k);
    }
  }
  std::erase_if(s->parked_, [](auto& owned) { return !owned; });
  // Joined again in the order they were first made, as the newest of all.
  std::sort(reviving.begin(), reviving.end(), [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  for (Component* c : reviving) c->OnRevive();
  for (Component* c : reviving) {
    Join(c);
    ++GameObject::hierarchyChanges_;
    c->gameObject_->transform_.StructureTouched();
    buildQueue.push_back(c);
  }
  reviving.clear();
  ++reused;
  return root;
}

void Engine::Impl::UnloadScene(Scene& s) {
  unloading = true;
  // By index: an OnDestroy may create objects while the scene empties.
  for (size_t i = 0; i < s.objects_.size(); ++i)
    if (!s.objects_[i]->transform_.parent_) DestroyObjectNow(s.objects_[i].get());
  for (size_t i = 0; i < s.objects_.size(); ++i) DestroyObjectNow(s.objects_[i].get());
  unloading = false;
  componentsDirty = true;
}

// ---- routines ------------------------------------------------------------

RoutineSlot* Engine::Impl::SlotOf(RoutineHandle rh) {
  if (!rh || rh.index >= slots.size()) return nullptr;
  RoutineSlot& s = slots[rh.index];
  return (s.generation == rh.generation && !s.dead) ? &s : nullptr;
}

bool Engine::Impl::IsRunning(RoutineHandle rh) const {
  return const_cast<Engine::Impl*>(this)->SlotOf(rh) != nullptr;
}

RoutineHandle Engine::Impl::Start(Component* owner, Routine::Handle h, RoutineHandle parent) {
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  RoutineSlot& s = slots[index];
  s.h = h;
  s.owner = owner;
  s.parent = parent;
  s.dead = false;
  s.running = false;
  s.sleepsUntil = -std::numeric_limits<double>::infinity();
  RoutineHandle rh{index, s.generation};
  h.promise().self = rh;
  ++owner->routineCount_;
  s.prevOfOwner = owner->lastRoutine_;
  s.nextOfOwner = kNoRoutine;
  if (owner->lastRoutine_ != kNoRoutine)
    slots[owner->lastRoutine_].nextOfOwner = index;
  else
    owner->firstRoutine_ = index;
  owner->lastRoutine_ = index;
  ++liveRoutines;
  activeRoutines.push_back(index);
  // Runs at once up to its first wait.
  slots[index].running = true;
  h.resume();
  RoutineSlot& after = slots[index];  // slots may have grown
  after.running = false;
  if (!after.dead && !h.done()) after.NoteWait();
  if (!after.dead && h.done()) Stop(rh);
  if (after.dead && after.h) {
    after.h.destroy();
    after.h = {};
  }
  return rh;
}

void Engine::Impl::Stop(RoutineHandle rh) {
  RoutineSlot* s = SlotOf(rh);
  if (!s) return;
  s->dead = true;
  --liveRoutines;
  Component* owner = s->owner;
  --owner->routineCount_;
  const uint32_t prev = s->prevOfOwner, next = s->nextOfOwner;
  (prev != kNoRoutine ? slots[prev].nextOfOwner : owner->firstRoutine_) = next;
  (next != kNoRoutine ? slots[next].prevOfOwner : owner->lastRoutine_) = prev;
  // A routine awaiting another ends it too: they are one routine to their owner.
  Routine::Handle h = s->h;
  if (h && h.promise().wait == detail::WaitKind::Child) Stop(h.promise().child);
  s = &slots[rh.index];
  if (!s->running && s->h) {
    s->h.destroy();
    s->h = {};
  }
}

void Engine::Impl::StopAllOf(Component* owner) {
  // The first of them each time: stopping one may stop the next (the one it awaits).
  while (owner->firstRoutine_ != kNoRoutine) {
    const uint32_t index = owner->firstRoutine_;
    Stop({index, slots[index].generation});
  }
}

void Engine::Impl::ReleaseSlot(uint32_t index) {
  RoutineSlot& s = slots[index];
  if (s.h) {
    s.h.destroy();
    s.h = {};
  }
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeSlots.push_back(index);
}

void Engine::Impl::ResumeRoutines() {
  const long frame = Time::frameCount_;
  const double now = Time::time_;
  const size_t n = activeRoutines.size();
  for (size_t i = 0; i < n; ++i) {
    uint32_t index = activeRoutines[i];
    if (slots[index].sleepsUntil > now || slots[index].dead) continue;
    Routine::promise_type& p = slots[index].h.promise();
    if (p.yieldFrame >= frame) continue;
    bool ready = false;
    switch (p.wait) {
      case detail::WaitKind::None:
      case detail::WaitKind::NextFrame: ready = true; break;
      case detail::WaitKind::Scaled: ready = Time::time_ >= p.until; break;
      case detail::WaitKind::Realtime: ready = Time::realTime_ >= p.until; break;
      case detail::WaitKind::Until: ready = p.condition(); break;
      case detail::WaitKind::While: ready = !p.condition(); break;
      case detail::WaitKind::Child: ready = !IsRunning(p.child); break;
    }
    if (slots[index].dead || !ready) continue;
    p.wait = detail::WaitKind::None;
    p.condition = nullptr;
    RoutineHandle rh{index, slots[index].generation};
    slots[index].running = true;
    slots[index].h.resume();
    RoutineSlot& s = slots[index];
    s.running = false;
    if (!s.dead && !s.h.done()) s.NoteWait();
    if (!s.dead && s.h.done()) Stop(rh);
    if (s.dead && s.h) {
      s.h.destroy();
      s.h = {};
    }
  }
  // Slots go back to the free list only here, so an index is never listed twice.
  std::erase_if(activeRoutines, [this](uint32_t index) {
    if (!slots[index].dead) return false;
    ReleaseSlot(index);
    return true;
  });
}

void Engine::Impl::RunInvokes() {
  if (invocations.empty()) return;
  std::vector<size_t>& due = dueScratch;
  due.clear();
  for (size_t i = 0; i < invocations.size(); ++i)
    if (!invocations[i].dead && invocations[i].due <= Time::time_) due.push_back(i);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    auto& x = invocations[a];
    auto& y = invocations[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (size_t i : due) {
    Invocation& inv = invocations[i];  // stays put while calls add more: the list is a deque
    if (inv.dead) continue;
    if (inv.interval >= 0)
      inv.due += std::max(inv.interval, 1e-4f);
    else
      inv.dead = true;
    inv.call();
  }
  std::erase_if(invocations, [](const Invocation& inv) { return inv.dead; });
}

}  // namespace platform
