#include "enemies/HealthBarEnemyNew.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace game {

void HealthBarEnemyNew::Awake() {
  if (platform::Transform* fill = healthBar.get()) {
    platform::Vector3 s = fill->localScale();
    fill->SetLocalScale({1, s.y, 0});
  }
  if (backgroundImage) oriBGImage = backgroundImage->color;
  if (barImage) oriBarImage = barImage->color;
  SetAlpha(0, 0);  // nothing shows before the first hit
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
  if (hide_) {
    StopCoroutine(hide_);
    hide_ = {};
  }
  if (backgroundImage) backgroundImage->color = oriBGImage;
  if (barImage) barImage->color = oriBarImage;
  if (platform::Transform* fill = healthBar.get()) {
    platform::Vector3 s = fill->localScale();
    fill->SetLocalScale({std::max(0.0f, value), s.y, 0});
  }
  if (value > 0) {
    if (gameObject()->activeInHierarchy()) hide_ = StartCoroutine(HideCo());
  } else {
    // Off for good: the bar leaves the scene at the end of the frame.
    platform::Destroy(gameObject());
    gameObject()->SetActive(false);
  }
}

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
