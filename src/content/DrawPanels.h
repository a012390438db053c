#pragma once
// The templates of the prize wheel ("UI/TurnPanel") and the nine-grid
// ("UI/GirdPanel"), opened from the home page's wheel and grid buttons.
namespace game::DrawPanels {

void Register();

}  // namespace game::DrawPanels
