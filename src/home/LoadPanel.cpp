/*
 * Runs the loading bar as a coroutine on real time, then calls the caller's action and hides
 * itself.
 */
#include "home/LoadPanel.h"

#include <utility>

#include "home/LoadingSteps.h"
#include "host/AdShow.h"
#include "panels/UIManager.h"

namespace game {

void LoadPanel::ShowPanel() {
  gameObject()->SetActive(true);
  AdShow::AdHome();
}

void LoadPanel::Init() {
  if (slider) slider->SetValue(0);
}

void LoadPanel::GoMain(std::function<void()> action) {
  AdShow::AdLoad();
  // Every fill starts empty, also a second one on a panel brought back.
  if (slider) slider->SetValue(0);
  // An earlier fill must end first, or two coroutines would push the same slider and each run its
  // action.
  StopCoroutine(filling_);
  filling_ = StartCoroutine(SliderUpdate(std::move(action)));
}

platform::Routine LoadPanel::SliderUpdate(std::function<void()> action) {
  const float step = LoadingSteps::Checked(speed, gameObject()->name);
  // A step of 0.1 takes about a second. With no slider the loop is skipped and the action still
  // runs.
  while (slider && slider->value() < 1) {
    co_await platform::WaitForSecondsRealtime(kStepSeconds);
    if (slider) slider->SetValue(slider->value() + step);
  }
  if (action) action();
  UIManager::Instance().HidePanel<LoadPanel>();
  AdShow::AdLoadEnd();
}

}  // namespace game
