/*
 * Fills the start scene's loading bar with a coroutine, then moves on to the home scene. Both Init
 * and a later ShowPanel lead to BeginFilling.
 */
#include "home/StartPanel.h"

#include "common/SceneNames.h"
#include "home/LoadingSteps.h"
#include "host/AdShow.h"
#include "host/NextScene.h"
#include "panels/UIManager.h"

namespace game {

void StartPanel::ShowPanel() {
  gameObject()->SetActive(true);
  if (slider) slider->SetValue(0);
  // Brought back after it had filled (the start scene again): fill again.
  if (initDone_) BeginFilling();
}

void StartPanel::Init() {
  initDone_ = true;
  BeginFilling();
}

void StartPanel::BeginFilling() {
  AdShow::AdLoad();
  // Stops an earlier run first; two at once would double the speed and call GoMain twice.
  StopCoroutine(filling_);
  filling_ = StartCoroutine(SliderUpdate());
}

platform::Routine StartPanel::SliderUpdate() {
  const float step = LoadingSteps::Checked(speed, gameObject()->name);
  // Without a slider the loop ends and the home scene loads directly.
  while (slider && slider->value() < 1) {
    co_await platform::WaitForSecondsRealtime(kStepSeconds);
    if (slider) slider->SetValue(slider->value() + step);
  }
  GoMain();
}

void StartPanel::GoMain() {
  NextScene::Load(Scenes::Menu);
  UIManager::Instance().HidePanel<StartPanel>();
  AdShow::AdLoadEnd();
}

}  // namespace game
