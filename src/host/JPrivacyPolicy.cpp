/*
 * Sets the canvas scaler for the screen's shape, then loads the start scene; without a scaler only
 * the fitting is skipped.
 */
#include "host/JPrivacyPolicy.h"

#include "common/SceneNames.h"
#include "host/NextScene.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace game {

JPrivacyPolicy::Fit JPrivacyPolicy::FitFor(int screenWidth, int screenHeight) {
  // A square screen is not wider than high, so it takes the upright fit: 800 x 800 gives 576 x
  // 1024.
  if (screenWidth > screenHeight) return {{1024, 576}, 1};
  return {{576, 1024}, 0};
}

void JPrivacyPolicy::Start() {
  if (view) view->SetActive(false);
  if (auto* scaler = GetComponent<platform::CanvasScaler>()) {
    const Fit fit = FitFor(platform::Screen::width(), platform::Screen::height());
    scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = fit.referenceResolution;
    scaler->matchWidthOrHeight = fit.matchWidthOrHeight;
  }
  NextScene::LoadBuildIndex(Scenes::StartSceneIndex);
}

}  // namespace game
