#pragma once
// Moves everything that animates, once a frame after LateUpdate: tweens first,
// then animators, then particle emitters. The application installs it at start-up
// (AnimationSystem::Install(engine)); the first tween, animator or emitter adds
// it otherwise, which is fine from components and tests but not from inside
// another system's callback.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Animator;
class ParticleEmitter;
class TweenManager;

class AnimationSystem : public System {
 public:
  AnimationSystem();
  ~AnimationSystem() override;

  static AnimationSystem& Install(Engine& engine);  // at start-up: the engine's, added when missing
  static AnimationSystem& Get();   // the same for the current engine
  static AnimationSystem* Find();  // the engine's, or null

  void LateFrame() override;

  TweenManager& tweens() { return *tweens_; }
  // Enabled animators and emitters, in the order they were enabled.
  const std::vector<Animator*>& animators() const {
    Compact();
    return animators_;
  }
  const std::vector<ParticleEmitter*>& emitters() const {
    Compact();
    return emitters_;
  }

  // Called by the components themselves when enabled and disabled.
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ParticleEmitter* e);
  void Remove(ParticleEmitter* e);

 private:
  // A component switched off leaves a hole where it stood, found by the place
  // it keeps (a battle switches pooled effects on and off every frame); the
  // holes close, in order, before the next pass or when the lists are asked for.
  void Compact() const;
  template <class T>
  static void Join(std::vector<T*>& list, T* item);
  template <class T>
  static void Forget(std::vector<T*>& list, T* item);
  template <class T>
  static void Close(std::vector<T*>& list);

  std::unique_ptr<TweenManager> tweens_;
  mutable std::vector<Animator*> animators_;
  mutable std::vector<ParticleEmitter*> emitters_;
  bool updating_ = false;
  mutable bool holes_ = false;
};

}  // namespace platform
