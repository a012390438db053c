#pragma once
// The wall the player defends. Its health grows with the stored wall upgrade;
// every hit shows its damage, feeds the HUD's health bar and shakes the wall
// briefly, and the battle is lost when the health reaches zero.
#include "common/ICanTakeDamage.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class TheFortrest : public platform::Component, public ICanTakeDamage {
 public:
  float maxHealth = 300;  // base health as authored; the upgrade raises it at start
  float extraHealth = 0;
  float currentHealth = 300;  // may go below 0
  float speed = 30;       // shake oscillation, radians per second of game time
  float amount = 0.5f;    // shake amplitude, world units
  float shakeTime = 0.3f;
  bool shakeX = false, shakeY = false;
  platform::Vector2 startingPos;  // where the shake always returns
  platform::RoutineHandle ShakeCoDo;

  // Only the damage counts; the rest of the hit is ignored.
  void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint, platform::GameObject* instigator,
                  BODYPART bodyPart, WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine ShakeCo(float time);
};

}  // namespace game
