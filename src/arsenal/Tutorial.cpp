#include "arsenal/Tutorial.h"

#include "arsenal/FuelBarController.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "progression/GlobalValue.h"

namespace game {

void Tutorial::Start() { StartCoroutine(StartCo()); }

platform::Routine Tutorial::StartCo() {
  instance_ = this;
  if (GlobalValue::levelPlaying != 1) co_return;
  isWorking = true;
  // Watches until the first throw becomes possible.
  co_await platform::WaitUntil([] {
    FuelBarController* fuel = FuelBarController::Instance();
    return fuel && (fuel->canUseGrenade() || fuel->canUseFlameBottle());
  });
  // A player who has read it and not thrown yet should not have it over the
  // field for the rest of the battle.
  if (closeAfterReady <= 0) co_return;
  co_await platform::WaitForSeconds(closeAfterReady);
  if (isWorking) Close();
}

void Tutorial::Close() {
  // Back to normal speed, but never out of a pause: only what holds a pause
  // ends it.
  platform::TimeScale::SetRunning(1);
  if (tutContainer) tutContainer->SetActive(false);
  if (closeBtn) closeBtn->SetActive(false);
  isWorking = false;
}

}  // namespace game
