#pragma once
// Resource paths of the prize wheel's and the nine-grid's pictures
// (tools/art/draw.py draws them at the sizes noted).
namespace game::DrawArt {

inline constexpr const char* kBoard = "sprites/draw/board";              // 600 x 640
inline constexpr const char* kWheel = "sprites/draw/wheel";              // 440, the face that turns
inline constexpr const char* kWheelRim = "sprites/draw/wheel_rim";       // 500, the still rim and its lamps
inline constexpr const char* kPointer = "sprites/draw/pointer";          // 72 x 96
inline constexpr const char* kHub = "sprites/draw/hub";                  // 120
inline constexpr const char* kGridCell = "sprites/draw/grid_cell";       // 150, an opened box's floor
inline constexpr const char* kGridCover = "sprites/draw/grid_cover";     // 150, a closed box
inline constexpr const char* kGridCoins = "sprites/draw/grid_coins";     // 96 x 80
inline constexpr const char* kGridBrawns = "sprites/draw/grid_brawns";   // 96 x 80

}  // namespace game::DrawArt
