#pragma once
// Lets a killed enemy drop a coin now and then. The coin collects itself.
#include "platform/core/Component.h"

namespace game {

class GiveCoinWhenDie : public platform::Component {
 public:
  static constexpr const char* kCoinTemplate = "Coin";

  float chanceSpawnCoin = 0.35f;
  int coinGiveMin = 5;
  int coinGiveMax = 10;  // exclusive

  // Called by the dying enemy: maybe a coin worth coinGiveMin..coinGiveMax-1
  // appears where the enemy stands.
  void GiveCoin();

 protected:
  bool Renew() override { return true; }  // tunables only
};

}  // namespace game
