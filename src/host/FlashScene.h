#pragma once
// A splash that loads the next scene: when made it announces the loading
// moment and the icon-ad spot to the host; after `delay` seconds it shows its
// loading view and loads `sceneLoad` in the background, the bar and the
// percentage following the load's progress every frame.
//
// A `sceneLoad` the build does not have goes to the start scene instead (one
// log line), or, when that is the scene running, the bar goes away and the
// splash stays (NextScene).
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class FlashScene : public platform::Component {
 public:
  std::string sceneLoad = "scene name";  // always set by the scene
  float delay = 2;                        // seconds before the load starts
  platform::Handle<platform::GameObject> LoadingObj;
  platform::Handle<platform::Slider> slider;
  platform::Handle<platform::Text> progressText;

  // Bar share for a load progress (0.9 is done) and its label: "50%".
  static float Share(float progress);
  static std::string Percent(float share);

 protected:
  void Awake() override;

 private:
  platform::Routine Loading(std::string scene);
  void Show(float share);
};

}  // namespace game
