#pragma once
// Counts the coins picked up during a battle (rises of the stored balance;
// what hiring spends does not count against it) and shows the sum, "+86",
// on the victory screen.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class CoinTally : public platform::Component {
 public:
  platform::Handle<platform::Text> label;
  int collected = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  int last_ = 0;
  int shown_ = -1;
};

}  // namespace game
