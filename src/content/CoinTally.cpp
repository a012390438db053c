#include "content/CoinTally.h"

#include <string>

namespace game {

void CoinTally::Start() {
  last_ = Wallet::Coins();
  // The subscription ends with this component, so the listener's `this` stays good.
  coinsChanged_ = Wallet::Subscribe([this](Currency currency, int32_t balance) {
    if (currency == Currency::Coins) Changed(balance);
  });
  Show();
}

void CoinTally::Changed(int32_t balance) {
  if (balance > last_) collected += balance - last_;
  last_ = balance;
  Show();
}

void CoinTally::Show() {
  if (total && last_ != shownTotal_) {
    shownTotal_ = last_;
    total->text = std::to_string(last_);
  }
  if (collected == shown_ || !label) return;
  shown_ = collected;
  label->text = '+' + std::to_string(collected);
}

}  // namespace game
