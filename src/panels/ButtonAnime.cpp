/*
 * Scales a button between BaseScale and BaseScale * Rate on pointer events; targets come from the
 * stored resting scale, so an enter followed by a down does not compound.
 */
#include "panels/ButtonAnime.h"

#include "platform/anim/Ease.h"
#include "platform/core/Transform.h"

namespace game {

void ButtonAnime::Start() { BaseScale = transform()->localScale(); }

void ButtonAnime::ScaleTo(platform::Vector3 to) {
  // Two live tweens would fight over the same scale.
  tween_.Kill();
  tween_ = platform::Tween::Scale(transform(), to, btnTime).SetEase(platform::Ease::OutBounce).SetUpdate(true);
}

void ButtonAnime::OnPointerEnter(platform::PointerEventData&) { ScaleTo(BaseScale * Rate); }
void ButtonAnime::OnPointerDown(platform::PointerEventData&) { ScaleTo(BaseScale * Rate); }
void ButtonAnime::OnPointerExit(platform::PointerEventData&) { ScaleTo(BaseScale); }
void ButtonAnime::OnPointerUp(platform::PointerEventData&) { ScaleTo(BaseScale); }

}  // namespace game
