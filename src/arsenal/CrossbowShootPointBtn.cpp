#include "arsenal/CrossbowShootPointBtn.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "progression/GlobalValue.h"

namespace game {

void CrossbowShootPointBtn::Start() {
  instance_ = this;
  if (tutorialTxt) tutorialTxt->SetActive(GlobalValue::levelPlaying == 1);
}

void CrossbowShootPointBtn::Update() {
  if (tutorialSeconds > 0 && tutorialTxt && tutorialTxt->activeSelf()) {
    hintShownFor_ += platform::Time::deltaTime();
    if (hintShownFor_ >= tutorialSeconds) tutorialTxt->SetActive(false);
  }
  // The last step may leave the counter a little below 0.
  if (counter > 0) counter -= platform::Time::deltaTime();
  if (percentImg) percentImg->SetFillAmount(forceTime > 0 ? platform::Mathf::Clamp01(counter / forceTime) : 0.0f);
  isWorking_ = counter > 0;
  if (crosshairObj && crosshairObj->activeSelf() != isWorking_) crosshairObj->SetActive(isWorking_);
  if (autoShootingBtn && autoShootingBtn->activeSelf() != isWorking_) autoShootingBtn->SetActive(isWorking_);
}

void CrossbowShootPointBtn::SetPoint() {
  // The finger that pressed the field, which need not be the first on the glass.
  const platform::Vector3 screen = platform::EventSystem::EventPointerPosition();
  if (platform::Camera* cam = platform::Camera::main()) {
    const platform::Vector3 world = cam->ScreenToWorldPoint(screen);
    forcePoint = {world.x, world.y};
  }
  // A second touch while working restarts the full time at the new point.
  counter = forceTime;
  if (crosshairObj) crosshairObj->transform()->SetPosition({screen.x, screen.y, 0});
  if (tutorialTxt) tutorialTxt->SetActive(false);
}

}  // namespace game
