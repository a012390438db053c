#include "panels/NotEnoughCoins.h"

#include "platform/core/Time.h"

namespace game {

void NotEnoughCoins::Awake() { instance_ = this; }

void NotEnoughCoins::Start() { Close(); }

void NotEnoughCoins::ShowUp() {
  shownFor_ = 0;  // a second refusal keeps the note up for its whole time again
  if (Panel) Panel->SetActive(true);
}

void NotEnoughCoins::Close() {
  if (Panel) Panel->SetActive(false);
}

void NotEnoughCoins::Update() {
  if (closeAfter <= 0 || !Panel || !Panel->activeSelf()) return;
  shownFor_ += platform::Time::unscaledDeltaTime();
  if (shownFor_ >= closeAfter) Close();
}

}  // namespace game
