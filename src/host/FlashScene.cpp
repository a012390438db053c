#include "host/FlashScene.h"

#include <algorithm>
#include <cmath>

#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "host/NextScene.h"

namespace game {

float FlashScene::Share(float progress) {
  if (!std::isfinite(progress)) return 0;
  return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

std::string FlashScene::Percent(float share) {
  // Whole percent, cut off; the small allowance keeps 0.5 that float division
  // made 0.49999997 at 50.
  return std::to_string(static_cast<int>(share * 100 + 1e-3f)) + "%";
}

void FlashScene::Awake() {
  AdShow::AdLoad();
  ClientIdeSystem::IS_KORVA_CLIENT(ClientIde::iconNative, "0_100", nullptr);
  StartCoroutine(Loading(sceneLoad));
}

void FlashScene::Show(float share) {
  if (slider) slider->SetValue(share);
  if (progressText) progressText->text = Percent(share);
}

platform::Routine FlashScene::Loading(std::string scene) {
  if (LoadingObj) LoadingObj->SetActive(false);
  // Real time: a splash must not wait on a paused clock.
  co_await platform::WaitForSecondsRealtime(delay);
  if (LoadingObj) LoadingObj->SetActive(true);
  std::shared_ptr<platform::AsyncOperation> op;
  const NextScene::Outcome outcome = NextScene::LoadAsync(scene, op);
  AdShow::AdLoadEnd();
  if (outcome == NextScene::Outcome::Stay || !op) {
    if (LoadingObj) LoadingObj->SetActive(false);  // nothing is loading: no bar
    co_return;
  }
  while (!op->isDone) {
    Show(Share(op->progress));
    co_await platform::NextFrame();
  }
  Show(1);
}

}  // namespace game
