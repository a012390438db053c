#pragma once
// The templates of the prize wheel ("UI/TurnPanel") and the nine-grid
// ("UI/GirdPanel"), opened from the home page's wheel and grid buttons.
#include <string>

namespace game::DrawPanels {

// Reads and checks the two panels' documents under assets/ui (with the
// content, so a broken one stops the start); false with one message in `error`.
bool RegisterLayouts(std::string& error);
void Register();

}  // namespace game::DrawPanels
