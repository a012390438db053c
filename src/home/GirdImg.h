#pragma once
// The prize under one box of the nine-grid: coins or brawns, hidden (at scale
// 0) until its box is opened, then grown to full size.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

class GirdImg : public platform::Component {
 public:
  static constexpr float kGrowSeconds = 1.0f;

  int id = 0;
  int type = 1;   // prize type code: 1 coins, 2 brawns
  int state = 0;  // as the box: 1 once opened
  platform::Handle<platform::Image> reward;  // the picture, on this object

  // The picture of its type from `sprite`, hidden; shown at once when opened.
  void InitItem(const std::string& sprite);
  // Grows the picture to full size over a second of real time.
  void ShowImg();
};

}  // namespace game
