#pragma once
// An opacity group: everything at and below its object is drawn with its alpha
// multiplied in, and groups nest by multiplying (down to one that ignores the
// groups above it). interactable false makes the buttons and sliders below
// refuse the player; blocksRaycasts false lets the pointer pass through
// everything below to what lies underneath.
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined state of the enabled groups at and above an object.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Combined(const GameObject* go);
  // One more object down: the state below `parent` once `go`'s own groups apply.
  static State Below(const State& parent, const GameObject* go);

 private:
  float alpha_ = 1;
};

}  // namespace platform
