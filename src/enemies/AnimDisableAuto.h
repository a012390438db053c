#pragma once
// A pooled effect that switches itself off when its animation clip is over,
// with a random size (and optionally a random picture) each time it appears.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SpriteRenderer.h"

namespace game {

class AnimDisableAuto : public platform::Component {
 public:
  platform::Handle<platform::Animator> anim;  // this object's when unset
  std::string clipName = "clipTrigger";
  platform::Vector2 minScale{0.5f, 0.5f};
  platform::Vector2 maxScale{1, 1};
  std::vector<std::string> RandomSprite;  // sprite resource paths
  platform::Handle<platform::SpriteRenderer> SpriteRandom;

  void Disable();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  platform::Routine DisableAfter(float seconds);
  platform::RoutineHandle pending_;
  float depthScale_ = 1;  // the z scale the object was made with
};

}  // namespace game
