#pragma once
// The names the game pauses under (platform::TimeScale). Each screen that
// stops the game holds its own name while it covers the game and lets go of
// it when it leaves; the game runs again only when every one has let go.
#include <string_view>

namespace game::PauseOwner {

// The battle's pause screen: its button, the back key and a lost window focus
// all lead to it, and only the player resumes.
inline constexpr std::string_view PauseScreen = "PauseScreen";
// Home dialogs that stop what is under them while they are open.
inline constexpr std::string_view Map = "MapPanel";
inline constexpr std::string_view UpgradeShop = "ShopUIPanel";
inline constexpr std::string_view Boosters = "BoosterPanel";
// The settings dialog opened from the battle's top bar.
inline constexpr std::string_view BattleSettings = "SettingPanel";
// The lucky-bag rain, from its offer to its end.
inline constexpr std::string_view Rain = "FDYPanel";
// The app sent to the background by the phone (will-enter-background until it
// comes back to the foreground).
inline constexpr std::string_view Background = "Background";

}  // namespace game::PauseOwner
