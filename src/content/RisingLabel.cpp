#include "content/RisingLabel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void RisingLabel::Awake() {
  if (!text) text = GetComponentInChildren<platform::Text>(true);
}

void RisingLabel::OnEnable() {
  age_ = 0;
  // The colour comes from whoever showed the label; only its alpha is ours.
  alpha_ = text ? text->color.a : 1;
  Apply();
}

void RisingLabel::Update() {
  age_ += platform::Time::deltaTime();
  if (age_ >= lifetime) {
    gameObject()->SetActive(false);
    return;
  }
  Apply();
}

void RisingLabel::Apply() {
  platform::Text* label = text.get();
  if (!label) return;
  const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1;
  // Fast at first, slowing down near the top.
  const float eased = 1 - (1 - t) * (1 - t);
  label->transform()->SetLocalPosition({0, rise * eased, 0});
  const float pop = popTime > 0 ? std::clamp(age_ / popTime, 0.0f, 1.0f) : 1;
  const float s = popScale + (1 - popScale) * pop;
  label->transform()->SetLocalScale({s, s, 1});
  const float fade = t <= fadeFrom ? 1 : 1 - (t - fadeFrom) / (1 - fadeFrom);
  label->color.a = alpha_ * std::clamp(fade, 0.0f, 1.0f);
}

}  // namespace game
