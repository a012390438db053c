#pragma once
// The level map: pages of level buttons (Level) that MapControllerUI turns.
// While it is shown the game's time stands still (time scale 0); its
// entrance, its buttons and the page turns run on real time.
#include <string_view>

#include "panels/BasePanel.h"

namespace game {

class MapPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "MapPanel";

  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // The back key leaves the map for the home page, as its back button does.
  BackAction OnBack() override {
    Back();
    return BackAction::Taken;
  }
  void Init() override {}
  // Back to the home page.
  void Back();
};

}  // namespace game
