#pragma once
// The battle's panel templates: "UI/GamePanel" (the top bar), "UI/PausePanel"
// (the pause screen), "UI/WinPanel" and "UI/LostPanel", in the art of the
// battle's screens. The top bar is laid out in the units of the battle HUD's
// canvas (HudArea), so it keeps its place beside the HUD on every screen shape.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Lays its element out over the whole parent in canvas units of the battle
// HUD's canvas (1280 x 720 expanded to the screen's shape), inside a canvas
// kept by height: on a screen narrower than 16:9 it scales down by the same
// share as the HUD. Checked once a frame; changed only when the parent's size
// changes.
class HudArea : public platform::Component {
 public:
  static constexpr float kWidth = 1280, kHeight = 720;

 protected:
  void Awake() override;
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  platform::Vector2 fitted_{-1, -1};
};

namespace BattlePanelTemplates {
// Registers the templates and their documents (again: a second call replaces
// them); false with one message when a document is bad.
bool Register(std::string& error);
}  // namespace BattlePanelTemplates

}  // namespace game
