#pragma once
// The battle's feedback templates: the enemy health bar ("HealthBar"), the coin
// pickup ("Coin"), the floating label, and the pooled effects (sparks, blood,
// explosions, smoke puffs, the upgrade flash, blasts, arrow hits).
#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace game::Effects {

inline constexpr const char* kFloatingText = "UI/FloatingText";
inline constexpr const char* kHitSpark = "Effects/HitSpark";
inline constexpr const char* kBlood = "Effects/Blood";
inline constexpr const char* kExplosion = "Effects/Explosion";
inline constexpr const char* kBigExplosion = "Effects/BigExplosion";
inline constexpr const char* kSmoke = "Effects/Smoke";
inline constexpr const char* kArrowHit = "Effects/ArrowHit";
inline constexpr const char* kUpgrade = "Effects/Upgrade";
// The upgrade burst's order on the Foreground layer: above everything of the
// wall (wall 0, tower 1, pads 2, soldiers 3, crossbow 4, icons 5-6, texts 7-8).
inline constexpr int kOverWallOrder = 20;
inline constexpr const char* kBlast = "Effects/Blast";
inline constexpr const char* kFrostHit = "Effects/FrostHit";

// Registers every template above plus "HealthBar" and "Coin". Call before the
// enemy kinds are read, since they name these effects.
void RegisterEffectTemplates();

// Whether the art provides the JSON file of a resource path.
bool HasFile(std::string_view resourcePath);

// The controller at `path` when the art provides one, else the built-in
// `fallbackJson` (parsed once per name).
std::shared_ptr<const platform::AnimatorController> ControllerOr(std::string_view path, std::string_view name,
                                                                 std::string_view fallbackJson);

}  // namespace game::Effects
