#pragma once
// Counts the coins picked up during a battle (rises of the coin balance; what
// hiring spends does not count against it) and shows the sum, "+86", on the
// victory screen, beside the balance the player now holds (`total`): soldiers
// hired in battle are paid from the same coins, so the two differ. It hears
// every change from the Wallet's signal.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace game {

class CoinTally : public platform::Component {
 public:
  platform::Handle<platform::Text> label;
  platform::Handle<platform::Text> total;  // optional: the balance now
  int collected = 0;

 protected:
  void Start() override;

 private:
  void Changed(int32_t balance);
  void Show();

  int last_ = 0;
  int shown_ = -1;
  int shownTotal_ = -1;
  Wallet::Subscription coinsChanged_;
};

}  // namespace game
