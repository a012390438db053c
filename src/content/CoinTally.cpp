#include "content/CoinTally.h"

#include <string>

#include "progression/Keys.h"

namespace game {

void CoinTally::Start() { last_ = Keys::HoltCoins.Get(); }

void CoinTally::Update() {
  const int now = Keys::HoltCoins.Get();
  if (now > last_) collected += now - last_;
  last_ = now;
  if (collected == shown_ || !label) return;
  shown_ = collected;
  label->text = "+" + std::to_string(collected);
}

}  // namespace game
