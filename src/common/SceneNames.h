#pragma once
// The scenes the game loads, by name or build index.
#include <string_view>

namespace game::Scenes {

inline constexpr int PrivacyGateIndex = 0;  // the first scene; it moves on to the start scene at once
inline constexpr int StartSceneIndex = 1;   // loading bar, then the home screen
inline constexpr std::string_view PrivacyGate = "PrivacyGate";  // build index 0
inline constexpr std::string_view Start = "Start";              // build index 1

inline constexpr std::string_view Menu = "Menu";            // home screen, from the start panel and the battle menu
inline constexpr std::string_view MainScene = "MainScene";  // home screen, from the battle's result and pause panels
inline constexpr std::string_view Playing = "Playing";      // the battle scene

// Older loaders that the normal flow never reaches.
inline constexpr std::string_view GameScene = "GameScene";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view Story1 = "story1";

}  // namespace game::Scenes
