/*
 * Shows an enemy's health for a while after each hit, then fades out. Awake stores the true
 * colours, OnEnable resets a new or reused bar, and Init ties it to its target. UpdateValue
 * restores the colours and restarts the fade, tracked by hide_. At zero health the bar is retired
 * to the pool under `source`.
 */
#include "enemies/HealthBarEnemyNew.h"

#include <algorithm>

#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace game {

// Has to run before OnEnable makes the images transparent, since these colours are what
// UpdateValue restores.
void HealthBarEnemyNew::Awake() {
  if (backgroundImage) oriBGImage = backgroundImage->color;
  if (barImage) oriBarImage = barImage->color;
}

void HealthBarEnemyNew::OnEnable() {
  // A new bar, and a spare from the pool alike: full, unflipped and invisible
  // until the first hit.
  if (platform::Transform* fill = healthBar.get()) {
    platform::Vector3 s = fill->localScale();
    fill->SetLocalScale({1, s.y, 0});
  }
  platform::Vector3 s = transform()->localScale();
  if (s.x < 0) transform()->SetLocalScale({-s.x, s.y, s.z});
  hide_ = {};
  SetAlpha(0, 0);
}

void HealthBarEnemyNew::Init(platform::Transform* followed, platform::Vector3 offsetFromTarget) {
  target = followed;
  offset = offsetFromTarget;
  if (followed) transform()->SetPosition(followed->position() + offset);
}

void HealthBarEnemyNew::Update() {
  if (platform::Transform* t = target.get()) transform()->SetPosition(t->position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float value) {
  // A fade still running would go on lowering the alpha restored below.
  if (hide_) {
    StopCoroutine(hide_);
    hide_ = {};
  }
  if (backgroundImage) backgroundImage->color = oriBGImage;
  if (barImage) barImage->color = oriBarImage;
  if (platform::Transform* fill = healthBar.get()) {
    platform::Vector3 s = fill->localScale();
    // The value is used directly as the horizontal scale, so it is a fraction: 30 of 100 health is
    // 0.3. Negative values become 0.
    fill->SetLocalScale({std::max(0.0f, value), s.y, 0});
  }
  if (value > 0) {
    if (gameObject()->activeInHierarchy()) hide_ = StartCoroutine(HideCo());
  } else {
    // Off for good: back to the pool as a spare.
    SpawnSystemHelper::Retire(source, gameObject());
  }
}

// hideSpeed is a duration in seconds: at 0.5 the fade takes half a second, and at zero or less it
// ends on the next frame. The end test follows SetAlpha so that the last pass writes the fully
// transparent state.
platform::Routine HealthBarEnemyNew::HideCo() {
  co_await platform::WaitForSeconds(showTime);
  const float bg = backgroundImage ? backgroundImage->color.a : 0;
  const float bar = barImage ? barImage->color.a : 0;
  float t = 0;
  while (true) {
    SetAlpha(platform::Mathf::SmoothStep(bg, 0, t), platform::Mathf::SmoothStep(bar, 0, t));
    if (t >= 1) break;
    co_await platform::NextFrame();
    t = hideSpeed > 0 ? t + platform::Time::deltaTime() / hideSpeed : 1;
  }
}

void HealthBarEnemyNew::SetAlpha(float bg, float bar) {
  if (backgroundImage) backgroundImage->color = oriBGImage.WithAlpha(bg);
  if (barImage) barImage->color = oriBarImage.WithAlpha(bar);
}

}  // namespace game
