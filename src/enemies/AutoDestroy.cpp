#include "enemies/AutoDestroy.h"

#include "platform/core/GameObject.h"

namespace game {

void AutoDestroy::OnEnable() { StartCoroutine(DisableLater()); }

platform::Routine AutoDestroy::DisableLater() {
  // One frame first, so a user that sets the delay right after switching the
  // object on (Init) is heard.
  co_await platform::NextFrame();
  co_await platform::WaitForSeconds(destroyAfterTime);
  if (onlyDisactive)
    gameObject()->SetActive(false);
  else
    platform::Destroy(gameObject());
}

}  // namespace game
