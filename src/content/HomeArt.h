/*
 * Keeps the picture paths of the home page, dialogs, loading screen and level map in one place, so
 * that the code building the panels names a constant and not a string. The paths carry no file
 * extension. The sizes noted are those of the pictures; a panel may draw one at another size, as
 * the prize wheel does with the ribbon.
 */
#pragma once
// Resource paths of the home wing's pictures (tools/art/home.py draws them),
// and the interface pictures it shares with the battle.
namespace game::HomeArt {

inline constexpr const char* kDialog = "sprites/home/dialog";              // 560 x 440
// Coins and brawns have pictures of equal size, so one can replace the other without a new layout.
// The same goes for the two pills further down.
inline constexpr const char* kPrizeCoins = "sprites/home/prize_coins";     // 180 x 150
inline constexpr const char* kPrizeBrawns = "sprites/home/prize_brawns";   // 180 x 150
inline constexpr const char* kMsgBanner = "sprites/home/msg_banner";       // 720 x 110
inline constexpr const char* kLoadingBack = "sprites/home/loading_back";   // 660 x 52
// Smaller than its back by 20 in both directions, which leaves a border of 10 all round when the
// two are centred on each other.
inline constexpr const char* kLoadingFill = "sprites/home/loading_fill";   // 640 x 32
inline constexpr const char* kStartBackdrop = "sprites/home/start_backdrop";  // 1440 x 720
inline constexpr const char* kTitleBanner = "sprites/home/title_banner";   // 820 x 240
inline constexpr const char* kPrivacyBoard = "sprites/home/privacy_board"; // 900 x 620
inline constexpr const char* kLinkUnderline = "sprites/home/link_underline";  // 240 x 6

// The pictures under sprites/hud are the ones shared with the battle, so a change to one of them
// shows in both places.
inline constexpr const char* kRibbon = "sprites/hud/ribbon_victory";       // 640 x 140
inline constexpr const char* kRays = "sprites/hud/rays";
inline constexpr const char* kButtonGreen = "sprites/hud/btn_green";       // 280 x 96
inline constexpr const char* kButtonBlue = "sprites/hud/btn_blue";
// The path leads to the orange round button, so look there and not at the constant's name for the
// colour.
inline constexpr const char* kRoundRed = "sprites/hud/btn_round_orange";   // 112
inline constexpr const char* kIconClose = "sprites/hud/icon_close";

// The home page, the gift dialogs and the level map (docs/art.md, "Home and map").
inline constexpr const char* kHomeBackdrop = "sprites/home/backdrop";     // 1440 x 720
inline constexpr const char* kLogo = "sprites/home/logo";                 // 760 x 260
inline constexpr const char* kPillCoin = "sprites/home/pill_coin";        // 250 x 72
inline constexpr const char* kPillBrawn = "sprites/home/pill_brawn";      // 250 x 72
inline constexpr const char* kBtnPlay = "sprites/home/btn_play";          // 220
inline constexpr const char* kBtnSign = "sprites/home/btn_sign";          // 128
inline constexpr const char* kBtnWheel = "sprites/home/btn_wheel";
inline constexpr const char* kBtnGrid = "sprites/home/btn_grid";
inline constexpr const char* kBtnShop = "sprites/home/btn_shop";
inline constexpr const char* kBtnBoosters = "sprites/home/btn_boosters";
inline constexpr const char* kBtnSettings = "sprites/home/btn_settings";  // 104
inline constexpr const char* kBtnExit = "sprites/home/btn_exit";
inline constexpr const char* kBtnLogout = "sprites/home/btn_logout";
inline constexpr const char* kBtnPrivacy = "sprites/home/btn_privacy";
inline constexpr const char* kBtnMore = "sprites/home/btn_more";
// Not the same picture as kDialog above: this frame is 480 x 360, the other 560 x 440, so swapping
// them changes the room for the contents.
inline constexpr const char* kDialogFrame = "sprites/home/dialog_frame";  // 480 x 360
inline constexpr const char* kBtnClose = "sprites/home/btn_close";        // 96
// VideoButton in DrawPanels.cpp scales its caption's place by this width of 280. If the picture
// gets another width, that number has to follow.
inline constexpr const char* kBtnFree = "sprites/home/btn_free";          // 280 x 96
inline constexpr const char* kBtnNo = "sprites/home/btn_no";              // 280 x 96
inline constexpr const char* kIconVideo = "sprites/home/icon_video";      // 64
inline constexpr const char* kIconCoin = "sprites/hud/icon_coin";
inline constexpr const char* kIconBrawn = "sprites/hud/icon_brawn";

// The index starts at 0 while the file names start at 1, so page index 0 gives page_1 and index 2
// gives page_3. An index of 3 or more reads past the end, so callers must keep to 0 to 2.
inline constexpr const char* kMapPage[3] = {"sprites/map/page_1", "sprites/map/page_2", "sprites/map/page_3"};
// There is a single trail picture for the three pages, and it has the same 1440 x 720 as the home
// backdrop.
inline constexpr const char* kMapTrail = "sprites/map/trail";             // 1440 x 720
inline constexpr const char* kLevelLocked = "sprites/map/level_locked";   // 140
inline constexpr const char* kLevelOpen = "sprites/map/level_open";
inline constexpr const char* kLevelPassed = "sprites/map/level_passed";
inline constexpr const char* kBossBadge = "sprites/map/boss_badge";       // 64
inline constexpr const char* kStarPlate = "sprites/map/star_plate";       // 150 x 56
inline constexpr const char* kStar = "sprites/map/star";                  // 48
inline constexpr const char* kStarEmpty = "sprites/map/star_empty";
inline constexpr const char* kArrowLeft = "sprites/map/arrow_left";       // 104
inline constexpr const char* kArrowRight = "sprites/map/arrow_right";
inline constexpr const char* kPagePlate = "sprites/map/page_plate";       // 220 x 64
// Drawn at 104 like the left arrow, so the two map controls match in size.
inline constexpr const char* kMapBack = "sprites/map/btn_back";           // 104

}  // namespace game::HomeArt
