#pragma once
// Resource paths of the skin shops' own pictures (tools/art/skins.py draws
// them); the items' pictures are named in assets/data/skins.json.
namespace game::SkinArt {

inline constexpr const char* kBoard = "sprites/skins/ui/board";        // 930 x 600
inline constexpr const char* kCard = "sprites/skins/ui/card";          // 210 x 290
inline constexpr const char* kTab = "sprites/skins/ui/tab";            // 220 x 60
inline constexpr const char* kTabLit = "sprites/skins/ui/tab_lit";     // 220 x 60
inline constexpr const char* kUsed = "sprites/skins/ui/badge_used";    // 170 x 56
inline constexpr const char* kConfirm = "sprites/skins/ui/confirm";    // 520 x 340
inline constexpr const char* kHero = "sprites/skins/hero";             // 150 x 230, the hero in its lower 190
inline constexpr const char* kBtnSkins = "sprites/skins/ui/btn_skins"; // 128

}  // namespace game::SkinArt
