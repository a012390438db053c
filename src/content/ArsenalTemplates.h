#pragma once
// The player's missiles and throws as templates: the four crossbow arrows, the
// grenade and the flame bottle with their drag markers, the fire strip, and
// the shell the bomber's bullets burst into.
namespace game::Arsenal {

inline constexpr const char* kNormalArrow = "Arrows/Normal";
inline constexpr const char* kFreezeArrow = "Arrows/Freeze";
inline constexpr const char* kLightningArrow = "Arrows/Lightning";
inline constexpr const char* kPoisonArrow = "Arrows/Poison";
inline constexpr const char* kGrenade = "Weapons/Grenade";
inline constexpr const char* kGrenadeLocator = "Weapons/GrenadeLocator";
inline constexpr const char* kFlameBottle = "Weapons/FlameBottle";
inline constexpr const char* kFlameLocator = "Weapons/FlameLocator";
inline constexpr const char* kFireZone = "Weapons/FireZone";
inline constexpr const char* kEnemyShell = "Weapons/EnemyShell";
inline constexpr const char* kSoldierShell = "Weapons/SoldierShell";

// Tuned values of the throws (the buttons and fuel bar read the costs).
inline constexpr float kGrenadeDamage = 80;
inline constexpr float kGrenadeRadius = 2.2f;
inline constexpr float kFlameDamagePerTick = 18;
inline constexpr float kFlameSeconds = 6;

// Needs the effect templates (Effects::RegisterEffectTemplates) first.
void RegisterArsenalTemplates();

}  // namespace game::Arsenal
