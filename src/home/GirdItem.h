#pragma once
// One box of the nine-grid: its id (0 to 8) and its cover, shown while the box
// is closed.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class GirdItem : public platform::Component {
 public:
  static constexpr int kClosed = 0;
  static constexpr int kOpened = 1;

  int id = 0;
  int state = kClosed;
  platform::Handle<platform::GameObject> box;  // the cover

  void InitItem() { UpdateState(state); }
  // Opened hides the cover, closed shows it; any other value leaves it.
  void UpdateState(int newState);
};

}  // namespace game
