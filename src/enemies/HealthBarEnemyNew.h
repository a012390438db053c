#pragma once
// An enemy's health bar. Invisible until the enemy is first hurt; every change
// shows it fully for `showTime` seconds, then it fades out over `hideSpeed`
// seconds. At zero health it switches off for good; the scene's pool keeps it
// as a spare for the next enemy, which gets it as if made new. It is not a child of the
// enemy: it follows its target's position so the enemy's turns and flips do
// not tilt it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Transform.h"

namespace game {

class HealthBarEnemyNew : public platform::Component {
 public:
  platform::Handle<platform::Transform> healthBar;  // the fill; its x scale is the health fraction
  float showTime = 1;
  float hideSpeed = 0.5f;  // seconds of the fade
  platform::Handle<platform::SpriteRenderer> backgroundImage;
  platform::Handle<platform::SpriteRenderer> barImage;
  platform::Color oriBGImage, oriBarImage;  // authored colours, taken when created
  platform::Handle<platform::Transform> target;
  platform::Vector3 offset;
  const platform::Template* source = nullptr;  // the template it was made from, to go back to the pool

  void Init(platform::Transform* followed, platform::Vector3 offsetFromTarget);
  // current health / maximum health.
  void UpdateValue(float value);

  bool isFading() const { return IsRunning(hide_); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::Routine HideCo();
  void SetAlpha(float bg, float bar);

  platform::RoutineHandle hide_;
};

}  // namespace game
