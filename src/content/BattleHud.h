#pragma once
// The battle's interface: the HUD (fortress health and wave bars, coins, sound
// and music buttons, the auto-aim button, the boost panel, the fuel gauge and
// the two throw buttons), the touch area that aims the crossbow, the first
// level's hints, and the victory, failure, loading and not-enough-coins
// screens. The level label and the pause button are the top bar's (GamePanel),
// the pause screen is PausePanel (content/BattlePanelTemplates).
#include <string>

namespace game {

class BattleSceneIndex;

class BattleHud {
 public:
  // The HUD's and the screens' documents, with the parts the battle uses;
  // false with one message when one is bad.
  static bool Register(std::string& error);
  static void Build(BattleSceneIndex& index);
};

}  // namespace game
