#pragma once
// The wall's picture follows the fortress's health: intact above half, cracked
// down to a fifth, ruined below. It shakes with the fortress while the fortress
// stands. The pictures are the chosen fortress skin's (the plain stone wall
// by default).
#include <array>
#include <string>
#include <vector>

#include "battle/TheFortrest.h"
#include "platform/core/Component.h"
#include "platform/core/SpriteRenderer.h"

namespace game {

class WallLook : public platform::Component {
 public:
  platform::Handle<TheFortrest> fortress;
  std::vector<platform::Handle<platform::SpriteRenderer>> pieces;
  // Intact, cracked and ruined.
  std::array<std::string, 3> pictures;

  WallLook();

  // Which of the three pictures a share of health left shows (0 intact).
  static int StageFor(float healthShare);
  // The default wall's picture for a share of health left.
  static const char* PictureFor(float healthShare);

 protected:
  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace game
