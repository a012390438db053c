#pragma once
// The wall's picture follows the fortress's health: intact above half, cracked
// down to a fifth, ruined below. It shakes with the fortress while the fortress
// stands.
#include <vector>

#include "battle/TheFortrest.h"
#include "platform/core/Component.h"
#include "platform/core/SpriteRenderer.h"

namespace game {

class WallLook : public platform::Component {
 public:
  platform::Handle<TheFortrest> fortress;
  std::vector<platform::Handle<platform::SpriteRenderer>> pieces;

  // The picture for a share of health left.
  static const char* PictureFor(float healthShare);

 protected:
  void Update() override;

 private:
  const char* shown_ = nullptr;
};

}  // namespace game
