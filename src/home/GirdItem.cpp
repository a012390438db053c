/*
 * Keeps a box's cover in step with its state, which is stored even without a cover.
 */
#include "home/GirdItem.h"

namespace game {

void GirdItem::UpdateState(int newState) {
  state = newState;
  platform::GameObject* cover = box.get();
  if (!cover) return;
  if (state == kOpened) cover->SetActive(false);
  if (state == kClosed) cover->SetActive(true);
}

}  // namespace game
