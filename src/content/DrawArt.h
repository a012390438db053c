#pragma once
// The nine-grid's prize pictures, which a box swaps to show what it held
// (tools/art/draw.py draws them; the panels' other pictures are named in
// their documents under assets/ui).
namespace game::DrawArt {

inline constexpr const char* kGridCoins = "sprites/draw/grid_coins";     // 96 x 80
inline constexpr const char* kGridBrawns = "sprites/draw/grid_brawns";   // 96 x 80

}  // namespace game::DrawArt
