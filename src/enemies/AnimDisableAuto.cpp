/*
 * Each activation restarts the effect: it looks up the clip's length, starts a timer for it and
 * draws a new scale and picture. Awake must have stored the z scale before that.
 */
#include "enemies/AnimDisableAuto.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

using platform::Random;

void AnimDisableAuto::Awake() { depthScale_ = transform()->localScale().z; }

void AnimDisableAuto::OnEnable() {
  if (!anim) anim = GetComponent<platform::Animator>();
  // A timer left from an earlier activation would switch the reused object off too soon.
  StopCoroutine(pending_);
  // No such clip: length 0, so the object goes at the next frame.
  const float length = anim ? anim->ClipLength(clipName) : 0;
  pending_ = StartCoroutine(DisableAfter(length));
  // The axes are drawn separately, so proportions vary too.
  const float x = Random::Range(minScale.x, maxScale.x);
  const float y = Random::Range(minScale.y, maxScale.y);
  transform()->SetLocalScale({x, y, depthScale_});
  if (SpriteRandom && !RandomSprite.empty())
    SpriteRandom->sprite = RandomSprite[static_cast<size_t>(Random::Range(0, static_cast<int>(RandomSprite.size())))];
}

platform::Routine AnimDisableAuto::DisableAfter(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  Disable();
}

void AnimDisableAuto::Disable() { gameObject()->SetActive(false); }

}  // namespace game
