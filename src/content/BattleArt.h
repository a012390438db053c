/*
 * Names resources by path, without file extension, as compile-time text; there is no state and
 * nothing runs. The first folder tells the kind: sprites/ for pictures, Sounds/ for clips,
 * animators/ for controllers. The compiler checks only the constant's name, so a misspelt path
 * still builds. The constants point at string literals, which last for the whole run, so a
 * template builder may capture the pointer and use it later.
 */
#pragma once
// Resource paths of the battle's pictures, sounds and animations, in one place
// so the scene builders and templates never spell one twice. Enemy and bullet
// pictures are named in assets/data/enemies.json, soldiers' in soldiers.json.
namespace game::Art {

// Battlefield and fortress.
inline constexpr const char* kField = "sprites/battlefield/ground";
inline constexpr const char* kPath = "sprites/battlefield/path";
// The plain names kTree and kRock mean the oak and the big rock. The pine, the small rock and more
// scenery are further down, among the interface pictures.
inline constexpr const char* kTree = "sprites/battlefield/tree_oak";
inline constexpr const char* kRock = "sprites/battlefield/rock_big";
inline constexpr const char* kBush = "sprites/battlefield/bush";
// The wall without damage. Its cracked and ruined pictures are kWallCracked and kWallRuined,
// further down.
inline constexpr const char* kWall = "sprites/fortress/wall_intact";
inline constexpr const char* kWallBase = "sprites/fortress/wall_base";
inline constexpr const char* kTower = "sprites/fortress/tower";
inline constexpr const char* kBanner = "sprites/battlefield/banner";
inline constexpr const char* kCrossbow = "sprites/arsenal/crossbow";
// A picture, not a sound: the clip of the crossbow firing is kSoundCrossbow.
inline constexpr const char* kCrossbowShot = "sprites/arsenal/crossbow_shot";
inline constexpr const char* kSlotAdd = "sprites/fortress/slot_add";
inline constexpr const char* kSlotUpgrade = "sprites/fortress/slot_upgrade";
inline constexpr const char* kSlotLock = "sprites/fortress/slot_lock";
inline constexpr const char* kSlotPad = "sprites/fortress/slot";
inline constexpr const char* kSlotPlaque = "sprites/fortress/slot_plaque";

// Missiles and throws.
inline constexpr const char* kArrow = "sprites/arsenal/arrow_normal";
// The freeze, lightning and poison arrows have fixed pictures, handed to RegisterArrow. The normal
// arrow's template passes null instead of kArrow and takes its picture from the chosen skin, so
// changing kArrow does not change that template.
inline constexpr const char* kArrowFreeze = "sprites/arsenal/arrow_freeze";
inline constexpr const char* kArrowLightning = "sprites/arsenal/arrow_lightning";
inline constexpr const char* kArrowPoison = "sprites/arsenal/arrow_poison";
// game::Arsenal has its own kGrenade, kFlameBottle, kGrenadeLocator and kFlameLocator, which are
// template paths. Inside that namespace the bare name means the template, so the picture needs the
// Art:: prefix; both are const char*, and the compiler would accept the wrong one.
inline constexpr const char* kGrenade = "sprites/arsenal/grenade";
inline constexpr const char* kFlameBottle = "sprites/arsenal/bottle";
inline constexpr const char* kFire = "sprites/particles/flame";
// Drawn 4.4 by 4.4 units, twice the grenade's radius of 2.2. The artwork should reach the edges of
// its image, or the blast will look smaller than it is.
inline constexpr const char* kGrenadeLocator = "sprites/arsenal/grenade_marker";
// Drawn 10 by 1.5 units, the size of the burning strip, so an image of other proportions comes out
// stretched.
inline constexpr const char* kFlameLocator = "sprites/arsenal/flame_marker";

// Feedback.
inline constexpr const char* kCoin = "sprites/pickups/coin";
// This back and fill have a folder of their own and are separate from kBarBack and kBarFill, which
// belong to the HUD.
inline constexpr const char* kHealthBarBack = "sprites/healthbar/back";
inline constexpr const char* kHealthBarFill = "sprites/healthbar/fill";
inline constexpr const char* kSnow = "sprites/particles/snow";

// Interface.
inline constexpr const char* kPanelLarge = "sprites/hud/panel_large";
inline constexpr const char* kPill = "sprites/hud/pill";
inline constexpr const char* kRays = "sprites/hud/rays";
// The defeat and pause ribbons carry their occasion in the name; the victory ribbon is plain
// kRibbon, at the end of this group.
inline constexpr const char* kRibbonDefeat = "sprites/hud/ribbon_defeat";
inline constexpr const char* kRibbonPause = "sprites/hud/ribbon_pause";
inline constexpr const char* kEmblemDefeat = "sprites/hud/emblem_defeat";
// Blue, orange and red buttons are named by colour, but the green one is kButton. Among the round
// ones, blue and green are named and the orange one is kButtonRound.
inline constexpr const char* kButtonBlue = "sprites/hud/btn_blue";
inline constexpr const char* kButtonOrange = "sprites/hud/btn_orange";
inline constexpr const char* kButtonRed = "sprites/hud/btn_red";
inline constexpr const char* kRoundBlue = "sprites/hud/btn_round_blue";
inline constexpr const char* kRoundGreen = "sprites/hud/btn_round_green";
inline constexpr const char* kBoostPanel = "sprites/hud/boost_panel";
inline constexpr const char* kCooldown = "sprites/hud/cooldown";
inline constexpr const char* kIconClose = "sprites/hud/icon_close";
// Fills for fuel, wave and loading. The health fill is the one called kBarFill, so using it for
// another bar shows the health picture.
inline constexpr const char* kBarFuel = "sprites/hud/bar_fill_fuel";
inline constexpr const char* kBarWave = "sprites/hud/bar_fill_wave";
inline constexpr const char* kBarLoading = "sprites/hud/bar_fill_loading";
inline constexpr const char* kWallCracked = "sprites/fortress/wall_cracked";
inline constexpr const char* kWallRuined = "sprites/fortress/wall_ruined";
inline constexpr const char* kTreePine = "sprites/battlefield/tree_pine";
inline constexpr const char* kRockSmall = "sprites/battlefield/rock_small";
inline constexpr const char* kFence = "sprites/battlefield/fence";
inline constexpr const char* kFlowers = "sprites/battlefield/flowers";
inline constexpr const char* kGrassTuft = "sprites/battlefield/grass_tuft";
inline constexpr const char* kStump = "sprites/battlefield/stump";
// kPanel and kPanelSmall hold the same path. To give the small panel new artwork under another
// path, change both, or users of the two names will drift apart.
inline constexpr const char* kPanel = "sprites/hud/panel_small";
inline constexpr const char* kPanelSmall = "sprites/hud/panel_small";
inline constexpr const char* kButton = "sprites/hud/btn_green";
inline constexpr const char* kButtonRound = "sprites/hud/btn_round_orange";
inline constexpr const char* kBarBack = "sprites/hud/bar_back";
inline constexpr const char* kBarFill = "sprites/hud/bar_fill_health";
inline constexpr const char* kIconHeart = "sprites/hud/icon_heart";
inline constexpr const char* kIconSkull = "sprites/hud/icon_skull";
inline constexpr const char* kIconCoin = "sprites/hud/icon_coin";
inline constexpr const char* kIconPause = "sprites/hud/icon_pause";
inline constexpr const char* kIconPlay = "sprites/hud/icon_play";
// The sound and music icons come in on and off pairs; a toggle has to swap within its own pair.
inline constexpr const char* kIconSoundOn = "sprites/hud/icon_sound_on";
inline constexpr const char* kIconSoundOff = "sprites/hud/icon_sound_off";
inline constexpr const char* kIconMusicOn = "sprites/hud/icon_music_on";
inline constexpr const char* kIconMusicOff = "sprites/hud/icon_music_off";
inline constexpr const char* kIconAuto = "sprites/hud/icon_auto";
inline constexpr const char* kIconGrenade = "sprites/hud/icon_grenade";
inline constexpr const char* kIconFlame = "sprites/hud/icon_flame";
inline constexpr const char* kIconBoost = "sprites/hud/icon_boost";
// These three icons match the LIGHTING, POISON and FREEZE weapon effects; kIconBoost is the
// general one.
inline constexpr const char* kIconLightning = "sprites/hud/icon_boost_lightning";
inline constexpr const char* kIconPoison = "sprites/hud/icon_boost_poison";
inline constexpr const char* kIconFreeze = "sprites/hud/icon_boost_freeze";
inline constexpr const char* kIconFuel = "sprites/hud/icon_fuel";
inline constexpr const char* kIconHome = "sprites/hud/icon_home";
inline constexpr const char* kIconRestart = "sprites/hud/icon_restart";
inline constexpr const char* kIconNext = "sprites/hud/icon_next";
inline constexpr const char* kIconHand = "sprites/hud/icon_tap";
inline constexpr const char* kCrosshair = "sprites/hud/crosshair";
// The lit and the empty star are two separate pictures, so showing a star as earned means swapping
// the path, not tinting.
inline constexpr const char* kStarOn = "sprites/hud/star_big";
inline constexpr const char* kStarOff = "sprites/hud/star_big_empty";
inline constexpr const char* kRibbon = "sprites/hud/ribbon_victory";

// Sounds (Sounds/ resolves to assets/sounds/).
inline constexpr const char* kMusicBattle = "Sounds/BattleMusic";
inline constexpr const char* kMusicBattleRise = "Sounds/BattleMusicRise";  // brought up by the waves and bosses
// The victory and defeat beds are music; kSoundVictory and kSoundFail are separate clips for the
// same two outcomes.
inline constexpr const char* kMusicVictoryBed = "Sounds/VictoryBed";
inline constexpr const char* kMusicDefeatBed = "Sounds/DefeatBed";
inline constexpr const char* kSoundWaveStart = "Sounds/WaveStart";
inline constexpr const char* kSoundBossEntry = "Sounds/BossEntry";
inline constexpr const char* kSoundWallImpact = "Sounds/Enemies/WallImpact";
inline constexpr const char* kSoundLowWall = "Sounds/LowWall";
inline constexpr const char* kSoundClick = "Sounds/Button";
inline constexpr const char* kSoundCoin = "Sounds/CoinCollect";
inline constexpr const char* kSoundFail = "Sounds/Fail";
// The third scream, kSoundScream3, is listed further down among the arsenal sounds, so look there
// too when changing the set.
inline constexpr const char* kSoundScream1 = "Sounds/Scream1";
inline constexpr const char* kSoundScream2 = "Sounds/Scream2";
inline constexpr const char* kSoundPause = "Sounds/Pause";
inline constexpr const char* kSoundAddArcher = "Sounds/AddArcher";
inline constexpr const char* kSoundUpgradeArcher = "Sounds/UpgradeArcher";
inline constexpr const char* kSoundPurchased = "Sounds/Purchased";
inline constexpr const char* kSoundUpgrade = "Sounds/Upgrade";
inline constexpr const char* kSoundNotEnoughCoin = "Sounds/NotEnoughCoin";
inline constexpr const char* kSoundVictory = "Sounds/VictoryPanel";
inline constexpr const char* kSoundStar1 = "Sounds/Star1";
inline constexpr const char* kSoundStar2 = "Sounds/Star2";
inline constexpr const char* kSoundStar3 = "Sounds/Star3";
inline constexpr const char* kSoundBoostOpen = "Sounds/BoostOpen";
inline constexpr const char* kSoundBoostHide = "Sounds/BoostHide";
inline constexpr const char* kSoundBoostUse = "Sounds/BoostUse";
inline constexpr const char* kSoundCrossbow = "Sounds/Arsenal/CrossbowShot";
// Hit sound of the normal arrow only; the freeze, lightning and poison arrows pass their own clips
// to RegisterArrow.
inline constexpr const char* kSoundArrowHit = "Sounds/Arsenal/ArrowHitEnemy";
// Shared by all four arrows, since RegisterArrow sets it itself and does not take it as a
// parameter.
inline constexpr const char* kSoundArrowMiss = "Sounds/Arsenal/ArrowHitNothing";
inline constexpr const char* kSoundThrow = "Sounds/Arsenal/GrenadeThrow";
inline constexpr const char* kSoundExplosion = "Sounds/Arsenal/GrenadeExplode";
inline constexpr const char* kSoundBottleThrow = "Sounds/Arsenal/BottleThrow";
inline constexpr const char* kSoundArrowFreeze = "Sounds/Arsenal/ArrowHitFreeze";
inline constexpr const char* kSoundArrowLightning = "Sounds/Arsenal/ArrowHitLightning";
inline constexpr const char* kSoundArrowPoison = "Sounds/Arsenal/ArrowHitPoison";
inline constexpr const char* kSoundScream3 = "Sounds/Scream3";
// Despite its name this is the bottle breaking: the flame bottle's template plays it, and the fire
// zone's template sets no sound.
inline constexpr const char* kSoundFlame = "Sounds/Arsenal/BottleBreak";
inline constexpr const char* kSoundShell = "Sounds/Arsenal/ShellBurst";  // a shell's burst: shorter than a grenade

// Animator controllers (assets/animators/).
inline constexpr const char* kCrossbowAnimator = "animators/arsenal/crossbow";
inline constexpr const char* kCoinAnimator = "animators/pickups/coin";
inline constexpr const char* kFloatingTextAnimator = "animators/ui/floating_text";
// Runs on the fire strip's object, next to the sprite renderer that shows its first picture.
inline constexpr const char* kFireAnimator = "animators/fx/fire";
// A sprite path, although it stands among the animators; it belongs with kCoin and cannot be given
// to an Animator.
inline constexpr const char* kCoinGlint = "sprites/pickups/coin_glint";

}  // namespace game::Art
