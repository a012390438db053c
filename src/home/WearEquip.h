#pragma once
// The home page's hero in the wear the player chose in the role-and-wear shop:
// the wear objects are hidden but the chosen one ("CurrentWearNum", 0 to 3, an
// item the player owns); nothing worn shows none.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class WearEquip : public platform::Component {
 public:
  static constexpr int kMaxWears = 4;
  std::vector<platform::Handle<platform::GameObject>> wears;  // up to four

  // Shows the stored choice again (the shop calls it after a change).
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  // Also each time the home page comes back.
  void OnEnable() override { Refresh(); }
};

}  // namespace game
