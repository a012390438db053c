#pragma once
// Resource paths of the home wing's pictures that code names itself (tools/art/home.py
// draws them); every other picture of the home screens is named in their layout
// documents under assets/ui.
namespace game::HomeArt {

inline constexpr const char* kDialog = "sprites/home/dialog";              // 560 x 440
inline constexpr const char* kPrizeCoins = "sprites/home/prize_coins";     // 180 x 150
inline constexpr const char* kPrizeBrawns = "sprites/home/prize_brawns";   // 180 x 150

// Interface pictures shared with the battle.
inline constexpr const char* kRibbon = "sprites/hud/ribbon_victory";       // 640 x 140
inline constexpr const char* kRays = "sprites/hud/rays";
inline constexpr const char* kButtonGreen = "sprites/hud/btn_green";       // 280 x 96

}  // namespace game::HomeArt
