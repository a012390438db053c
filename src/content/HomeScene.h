#pragma once
// The home scene ("Menu", also loaded as "MainScene" by the battle's result
// panels) and the templates of its panels: the home page, the coin and brawn
// gift dialogs and the level map, each built from its layout document under
// assets/ui/ (canvas units, 720 high; 960 wide at 4:3, 1440 at 2:1).
#include <string>

namespace game {

inline constexpr int kMenuBuildIndex = 2;
inline constexpr int kMainSceneBuildIndex = 3;

// The templates and the two scene names; the app registers them for the game a
// player plays (app::OpenGame), not for the battle commands. `levels` is how many levels the map
// shows (buttons past it hide).
void RegisterHomeScene(int levels);
// The layout documents of those panels (ui/MainPanel.json, ...), read and
// checked with the content; false with one message when one is bad.
bool RegisterHomeLayouts(std::string& error);

}  // namespace game
