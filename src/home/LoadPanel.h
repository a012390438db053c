#pragma once
// The loading bar between the home page and the level map:
//
//   UIManager::Instance().ShowPanel<LoadPanel>();
//   UIManager::Instance().GetPanel<LoadPanel>()->GoMain([] { /* open the map */ });
//
// It fills in steps of real time, then runs the action and fades out.
#include <functional>
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Slider.h"

namespace game {

class LoadPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "LoadPanel";
  static constexpr float kStepSeconds = 0.1f;

  platform::Handle<platform::Slider> slider;
  float speed = 0.1f;

  // Shows at once (no entrance) and announces the home moment.
  void ShowPanel() override;
  void Init() override;
  // A loading bar cannot be cancelled: the back key does nothing while it fills.
  BackAction OnBack() override { return BackAction::Taken; }
  // Announces the loading screen and fills from 0; `action` runs when full.
  void GoMain(std::function<void()> action);

 private:
  platform::Routine SliderUpdate(std::function<void()> action);
  platform::RoutineHandle filling_{};
};

}  // namespace game
