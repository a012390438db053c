#pragma once
// Manual aim: a touch on the battlefield makes the crossbow shoot at the
// touched point for a few seconds, even with no enemy in range. A crosshair
// marks the point and a button returns to automatic aiming early. The time
// runs on game time, so it stands still while the battle is paused.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace game {

class CrossbowShootPointBtn : public platform::Component {
 public:
  static CrossbowShootPointBtn* Instance() { return instance_.get(); }

  platform::Handle<platform::Image> percentImg;  // remaining manual time as a fill
  platform::Handle<platform::GameObject> tutorialTxt;  // the first level's tap hint
  // Seconds of the battle scene the first level's hint stays without a tap; 0: until a tap.
  float tutorialSeconds = 0;
  platform::Vector2 forcePoint{};  // the manual aim point (world)
  float forceTime = 5;
  platform::Handle<platform::GameObject> crosshairObj;  // screen-space marker
  float counter = 0;  // remaining manual time
  platform::Handle<platform::GameObject> autoShootingBtn;  // back to automatic aiming

  bool isWorking() const { return isWorking_; }

  // Bound to a press on the touch area over the battlefield; reads the pointer.
  void SetPoint();
  // Automatic aiming again from the next frame.
  void StopWorking() { counter = 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isWorking_ = false;
  float hintShownFor_ = 0;

  static inline platform::Handle<CrossbowShootPointBtn> instance_;
};

}  // namespace game
