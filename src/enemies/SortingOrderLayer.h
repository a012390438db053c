#pragma once
// Draws lower objects in front of higher ones: the sprite's sorting order grows
// as the object goes down the battlefield.
#include "platform/core/Component.h"
#include "platform/core/SpriteRenderer.h"

namespace game {

enum class UPDATE_TYPE { None = 0, Repeat = 1, ActivationOnly = 2 };

class SortingOrderLayer : public platform::Component {
 public:
  UPDATE_TYPE updateType = UPDATE_TYPE::None;
  int offsetOrder = 0;
  float step = 0.05f;     // world units per sorting order
  platform::Handle<platform::SpriteRenderer> spriteRenderer;  // this object's when unset
  float yOffset = -0.5f;

  // offsetOrder + round(-(y + yOffset) / step), halves to even.
  static int OrderFor(float y, float yOffset, float step, int offsetOrder);
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Kept objects: the renderer it sorts is the object's own.
  bool Renew() override {
    repeat_ = {};
    return true;
  }
  void OnRevive() override { spriteRenderer.Relink(); }

 private:
  platform::Routine RepeatApply();
  platform::RoutineHandle repeat_;
};

}  // namespace game
