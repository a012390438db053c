/*
 * Sets a prize's picture at scale 0 and grows it to full size once its box is open.
 */
#include "home/GirdImg.h"

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void GirdImg::InitItem(const std::string& sprite) {
  reward = gameObject()->GetComponent<platform::Image>();
  platform::Image* image = reward.get();
  if (!image) return;
  image->sprite = sprite;
  transform()->SetLocalScale({0, 0, 0});
  // The caller sets `state` before InitItem; a box opened earlier grows its prize straight away.
  if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
  platform::Image* image = reward.get();
  if (!image) return;
  image->SetNativeSize();
  platform::Tween::Scale(transform(), 1.0f, kGrowSeconds)
      .SetUpdate(true)
      .SetTarget(platform::Handle<platform::Object>(this));
}

}  // namespace game
