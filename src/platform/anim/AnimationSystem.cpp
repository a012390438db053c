/*
 * Keeps the lists of enabled animators and emitters and steps them, after the tweens, from
 * LateFrame. Components can switch each other on or off while the lists are being walked, so
 * removals then only null their entry, and the nulls are erased once both passes are over.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/TweenManager.h"
#include "platform/core/Time.h"

namespace platform {

AnimationSystem::AnimationSystem() : tweens_(std::make_unique<TweenManager>()) {
  animators_.reserve(64);
  emitters_.reserve(64);
}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::Install(Engine& engine) {
  if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
  return *engine.AddSystem<AnimationSystem>();
}

AnimationSystem& AnimationSystem::Get() { return Install(Engine::Get()); }

AnimationSystem* AnimationSystem::Find() {
  return Engine::Exists() ? Engine::Get().GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::LateFrame() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // Runs before updating_ is set: no list is being walked yet, so a removal made by a tween can
  // erase at once.
  tweens_->Update(scaled, real);

  // Components enabled during the pass join next frame.
  updating_ = true;
  const size_t animatorCount = animators_.size();
  for (size_t i = 0; i < animatorCount; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? real : scaled);
  // Counted after the animators have run, so an emitter that one of them switched on already moves
  // in this frame.
  const size_t emitterCount = emitters_.size();
  for (size_t i = 0; i < emitterCount; ++i)
    if (ParticleEmitter* e = emitters_[i]) e->Advance(e->settings().unscaledTime ? real : scaled);
  updating_ = false;
  if (holes_) {
    std::erase(animators_, nullptr);
    std::erase(emitters_, nullptr);
    holes_ = false;
  }
}

void AnimationSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  // Erasing now would shift later entries under the running index and skip one. A component added
  // again in the same pass goes to the end of the list.
  if (updating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimationSystem::Add(ParticleEmitter* e) {
  if (std::find(emitters_.begin(), emitters_.end(), e) == emitters_.end()) emitters_.push_back(e);
}

void AnimationSystem::Remove(ParticleEmitter* e) {
  auto it = std::find(emitters_.begin(), emitters_.end(), e);
  if (it == emitters_.end()) return;
  if (updating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    emitters_.erase(it);
  }
}

}  // namespace platform
