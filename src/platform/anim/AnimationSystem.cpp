/*
 * Advances tweens, then animators, then particle emitters once per late frame, giving each the
 * scaled or the real time step. Components sit in plain pointer lists and remember their own index
 * in systemSlot_. Removal only blanks a slot, and Compact closes the gaps outside the pass.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/TweenManager.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// The current engine's system: components ask for it each time they are switched
// on or off, and looking through the engine's systems by type costs a cast each.
AnimationSystem* gSystem = nullptr;
// The cached system counts only while this matches the current engine.
const Engine* gSystemEngine = nullptr;
}  // namespace

// Finds the item by its stored slot without a search and leaves a null, so the other indices stay
// valid even during a pass. An item not in the list is ignored.
template <class T>
void AnimationSystem::Forget(std::vector<T*>& list, T* item) {
  const int slot = item->systemSlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != item) return;
  list[static_cast<size_t>(slot)] = nullptr;
  item->systemSlot_ = -1;
}

// Joining twice has no effect, so a component is not advanced twice in a frame.
template <class T>
void AnimationSystem::Join(std::vector<T*>& list, T* item) {
  const int slot = item->systemSlot_;
  if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)] == item) return;
  item->systemSlot_ = static_cast<int>(list.size());
  list.push_back(item);
}

// Closes gaps in place and keeps the order: A, null, C becomes A, C, and C's slot changes from 2
// to 1.
template <class T>
void AnimationSystem::Close(std::vector<T*>& list) {
  size_t kept = 0;
  for (T* item : list)
    if (item) {
      item->systemSlot_ = static_cast<int>(kept);
      list[kept++] = item;
    }
  list.resize(kept);
}

AnimationSystem::AnimationSystem() : tweens_(std::make_unique<TweenManager>()) {
  animators_.reserve(64);
  emitters_.reserve(64);
}

AnimationSystem::~AnimationSystem() {
  if (gSystem == this) {
    gSystem = nullptr;
    gSystemEngine = nullptr;
  }
}

AnimationSystem& AnimationSystem::Install(Engine& engine) {
  if (gSystem && gSystemEngine == &engine) return *gSystem;
  AnimationSystem* s = engine.GetSystem<AnimationSystem>();
  if (!s) s = engine.AddSystem<AnimationSystem>();
  gSystem = s;
  gSystemEngine = &engine;
  return *s;
}

AnimationSystem& AnimationSystem::Get() { return Install(Engine::Get()); }

// Unlike Get, this never creates a system, and it returns null when there is no engine.
AnimationSystem* AnimationSystem::Find() {
  if (!Engine::Exists()) return nullptr;
  Engine& engine = Engine::Get();
  if (gSystem && gSystemEngine == &engine) return gSystem;
  AnimationSystem* s = engine.GetSystem<AnimationSystem>();
  if (s) {
    gSystem = s;
    gSystemEngine = &engine;
  }
  return s;
}

void AnimationSystem::LateFrame() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  tweens_->Update(scaled, real);

  // Components enabled during the pass join next frame.
  Compact();
  updating_ = true;
  // Indexed up to a fixed count because an addition during Advance may reallocate the list; one
  // removed meanwhile reads as null and is skipped.
  const size_t animatorCount = animators_.size();
  for (size_t i = 0; i < animatorCount; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? real : scaled);
  const size_t emitterCount = emitters_.size();
  for (size_t i = 0; i < emitterCount; ++i)
    if (ParticleEmitter* e = emitters_[i]) e->Advance(e->settings().unscaledTime ? real : scaled);
  updating_ = false;
  Compact();
}

void AnimationSystem::Compact() const {
  // Moving items during the pass would shift them under the running loops, so the work waits until
  // updating_ is cleared.
  if (!holes_ || updating_) return;
  Close(animators_);
  Close(emitters_);
  holes_ = false;
}

void AnimationSystem::Add(Animator* a) { Join(animators_, a); }

void AnimationSystem::Remove(Animator* a) {
  Forget(animators_, a);
  holes_ = true;
}

void AnimationSystem::Add(ParticleEmitter* e) { Join(emitters_, e); }

void AnimationSystem::Remove(ParticleEmitter* e) {
  Forget(emitters_, e);
  holes_ = true;
}

}  // namespace platform
