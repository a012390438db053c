#include "panels/NotEnoughCoins.h"

namespace game {

void NotEnoughCoins::Awake() { instance_ = this; }

void NotEnoughCoins::Start() { Close(); }

void NotEnoughCoins::ShowUp() {
  if (Panel) Panel->SetActive(true);
}

void NotEnoughCoins::Close() {
  if (Panel) Panel->SetActive(false);
}

}  // namespace game
