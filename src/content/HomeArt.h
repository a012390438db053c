#pragma once
// Resource paths of the home wing's pictures (tools/art/home.py draws them),
// and the interface pictures it shares with the battle.
namespace game::HomeArt {

inline constexpr const char* kDialog = "sprites/home/dialog";              // 560 x 440
inline constexpr const char* kPrizeCoins = "sprites/home/prize_coins";     // 180 x 150
inline constexpr const char* kPrizeBrawns = "sprites/home/prize_brawns";   // 180 x 150
inline constexpr const char* kMsgBanner = "sprites/home/msg_banner";       // 720 x 110
inline constexpr const char* kLoadingBack = "sprites/home/loading_back";   // 660 x 52
inline constexpr const char* kLoadingFill = "sprites/home/loading_fill";   // 640 x 32
inline constexpr const char* kStartBackdrop = "sprites/home/start_backdrop";  // 1440 x 720
inline constexpr const char* kTitleBanner = "sprites/home/title_banner";   // 820 x 240
inline constexpr const char* kPrivacyBoard = "sprites/home/privacy_board"; // 900 x 620
inline constexpr const char* kLinkUnderline = "sprites/home/link_underline";  // 240 x 6

inline constexpr const char* kRibbon = "sprites/hud/ribbon_victory";       // 640 x 140
inline constexpr const char* kRays = "sprites/hud/rays";
inline constexpr const char* kButtonGreen = "sprites/hud/btn_green";       // 280 x 96
inline constexpr const char* kButtonBlue = "sprites/hud/btn_blue";
inline constexpr const char* kRoundRed = "sprites/hud/btn_round_orange";   // 112
inline constexpr const char* kIconClose = "sprites/hud/icon_close";

}  // namespace game::HomeArt
