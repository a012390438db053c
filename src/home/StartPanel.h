#pragma once
// The start scene's loading bar: it fills in steps of real time, then the home
// scene "Menu" loads and the panel fades out over it (it lives on the
// user-interface root, which outlives the scene).
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Slider.h"

namespace game {

class StartPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "StartPanel";
  static constexpr float kStepSeconds = 0.1f;  // real time between steps

  platform::Handle<platform::Slider> slider;  // 0 to 1
  float speed = 0.1f;                         // added each step: ten steps, about a second

  // Shows the bar at 0 at once, with no entrance.
  void ShowPanel() override;
  // Announces the loading screen and starts filling.
  void Init() override;
  // The start-up bar is not a dialog: the back key does nothing here.
  BackAction OnBack() override { return BackAction::Taken; }
  // Loads the home scene, hides the bar, announces the end of the loading screen.
  void GoMain();

 private:
  void BeginFilling();
  platform::Routine SliderUpdate();
  platform::RoutineHandle filling_{};
  bool initDone_ = false;
};

}  // namespace game
