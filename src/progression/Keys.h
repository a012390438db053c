#pragma once
// Every key the game keeps in the preferences store, with its type and the value
// a read gets when the key is absent. This is the only place a key text is
// written: code reads and writes through these entries, so a typo cannot create
// a second key and an absent value cannot differ between two readers.
//
// Keys built from a prefix and a decimal number ("LevelStars" + 4) are prefix
// entries; keys built from a soldier's identifier and a fixed ending
// ("archer" + "UpgradeRangeDamage") are suffix entries.
//
// Every number is read through its key's bounds: a save holds what any older
// or damaged copy of the game wrote, so a value outside the range the game's
// rules allow reads as the nearest end of that range (a float that is not a
// number reads as absent), and a write is held to the same range. Code that
// adds to a stored number can then never overflow.
//
// Header only, so every game module (the host bridge included) can use it with
// nothing more than the store.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/store/Prefs.h"

namespace game::Keys {

inline constexpr int32_t kIntLeast = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kIntMost = std::numeric_limits<int32_t>::max();

// The range a stored number may hold. A count outside it reads as the nearest
// end; a state (locked, owned, in use...) outside it means nothing and reads
// as the key's absent value.
struct IntBounds {
  int32_t least = kIntLeast;
  int32_t most = kIntMost;
  bool isState = false;
  constexpr int32_t Hold(int32_t v, int32_t absent) const {
    if (isState && (v < least || v > most)) return absent;
    return std::clamp(v, least, most);
  }
};

struct IntKey {
  std::string_view name;
  int32_t absent;
  IntBounds bounds{};
  int32_t Get() const { return bounds.Hold(platform::Prefs::GetInt(name, absent), absent); }
  // A reader with its own absent value.
  int32_t GetOr(int32_t otherAbsent) const {
    return bounds.Hold(platform::Prefs::GetInt(name, otherAbsent), otherAbsent);
  }
  void Set(int32_t value) const { platform::Prefs::SetInt(name, bounds.Hold(value, absent)); }
  bool Exists() const { return platform::Prefs::HasKey(name); }
};

struct FloatKey {
  std::string_view name;
  float absent;
  float least = -std::numeric_limits<float>::max();
  float most = std::numeric_limits<float>::max();
  float Hold(float v, float otherwise) const { return std::isnan(v) ? otherwise : std::clamp(v, least, most); }
  float Get() const { return Hold(platform::Prefs::GetFloat(name, absent), absent); }
  void Set(float value) const { platform::Prefs::SetFloat(name, Hold(value, absent)); }
  bool Exists() const { return platform::Prefs::HasKey(name); }
};

struct TextKey {
  std::string_view name;
  std::string_view absent;
  std::string Get() const { return platform::Prefs::GetString(name, absent); }
  void Set(std::string_view value) const { platform::Prefs::SetString(name, value); }
  bool Exists() const { return platform::Prefs::HasKey(name); }
};

// prefix + n, n in decimal.
struct IntKeyPrefix {
  std::string_view prefix;
  int32_t absent;
  IntBounds bounds{};
  std::string Name(int n) const { return std::string(prefix) + std::to_string(n); }
  int32_t Get(int n) const { return bounds.Hold(platform::Prefs::GetInt(Name(n), absent), absent); }
  void Set(int n, int32_t value) const { platform::Prefs::SetInt(Name(n), bounds.Hold(value, absent)); }
};

// id + ending.
struct IntKeySuffix {
  std::string_view ending;
  int32_t absent;
  IntBounds bounds{};
  std::string Name(std::string_view id) const { return std::string(id) + std::string(ending); }
  int32_t Get(std::string_view id) const {
    return bounds.Hold(platform::Prefs::GetInt(Name(id), absent), absent);
  }
  void Set(std::string_view id, int32_t value) const {
    platform::Prefs::SetInt(Name(id), bounds.Hold(value, absent));
  }
};

// A count, a balance or a stock: never below 0.
inline constexpr IntBounds kCount{0, kIntMost};
// The highest level passed: "every level" is 999999, as the developer
// shortcut stores it; the level after it is still a number.
inline constexpr int32_t kMostLevelReached = 999999;
// An item's state in a skin family: 0 locked, 1 owned, 2 in use.
inline constexpr IntBounds kSkinState{0, 2, true};

// Coins and brawns.
inline constexpr IntKey HoltCoins{"HoltCoins", 0, kCount};  // the player's coin balance
// The older second balance: 200 through GlobalValue::SavedCoins; readers that
// take it directly (the video coin gift) use GetOr(0).
inline constexpr IntKey Coins{"Coins", 200, kCount};
inline constexpr IntKey Brawns{"Brawns", 0, kCount};
inline constexpr TextKey BrawnsTime{"BrawnsTime", ""};  // time of the last brawn refill
inline constexpr IntKey FirstHoltValue{"FirstHoltValue", 0};  // first-run marker

// Levels.
inline constexpr IntKey HoltLevel{"HoltLevel", 0, {0, kMostLevelReached}};
inline constexpr IntKey LevelReached{"LevelReached", 0, {0, kMostLevelReached}};  // highest level passed
inline constexpr IntKeyPrefix LevelStars{"LevelStars", 0, {0, 3}};  // 0 to 3 stars per level
inline constexpr IntKey IsNewGame{"isNewGame", 0};  // inverted: 0 reads as a new game

// Boost items and the fortress.
inline constexpr IntKey ItemPoison{"ItemPoison", 3, kCount};
inline constexpr IntKey ItemFreeze{"ItemFreeze", 3, kCount};
inline constexpr IntKey ItemLightning{"ItemLightning", 3, kCount};
inline constexpr IntKey UpgradeStrongWall{"UpgradeStrongWall", 0, kCount};
// At most ten times the base health on top: far past every step the shop sells.
inline constexpr FloatKey StrongWallExtra{"StrongWallExtra", 0.0f, 0.0f, 10.0f};

// Soldier upgrades, keyed by the soldier type's identifier.
inline constexpr IntKeySuffix UpgradeHealthCurrent{"upgradeHealthCurrent", 0, kCount};
inline constexpr IntKeySuffix UpgradeRangeDamage{"UpgradeRangeDamage", 0, kCount};

// Menu sound volumes.
inline constexpr FloatKey GameMusicValue{"GameMusicValue", 1.0f, 0.0f, 1.0f};
inline constexpr FloatKey GameSoundValue{"GameSoundValue", 1.0f, 0.0f, 1.0f};

// Daily sign-in.
inline constexpr IntKey CheckDayCount{"checkDayCount", 0, {0, 7}};  // same-day sign-ins of the cycle
inline constexpr TextKey CheckDay{"checkDay", ""};  // first day of the current seven-day cycle
inline constexpr IntKeyPrefix CheckInRecord{"CheckInRecord", 0, {0, 2, true}};  // untouched, pending, signed

// Nine-grid draw.
inline constexpr IntKeyPrefix GirdBox{"GirdBox", 0, {0, 1, true}};  // closed, opened
// Prize wheel: spins paid for (coins or a video) whose prize is not yet credited.
inline constexpr IntKey TurnSpinsOwed{"TurnSpinsOwed", 0, kCount};

// Skins and wear: 0 locked, 1 owned, 2 in use.
inline constexpr IntKeyPrefix HoltItemSkin{"HoltItemSkin", 0, kSkinState};
inline constexpr IntKey CurrentHoltSkinNum{"CurrentHoltSkinNum", 0, kCount};
inline constexpr IntKeyPrefix QuillItemSkin{"QuillItemSkin", 0, kSkinState};
inline constexpr IntKey CurrentQuillSkinNum{"CurrentQuillSkinNum", 0, kCount};
inline constexpr IntKeyPrefix RunItemSkin{"RunItemSkin", 0, kSkinState};
inline constexpr IntKeyPrefix RunItemWear{"RunItemWear", 0, kSkinState};
inline constexpr IntKey CurrentSkinNum{"CurrentSkinNum", 0, kCount};
inline constexpr IntKey CurrentWearNum{"CurrentWearNum", -1, {-1, kIntMost}};  // -1: nothing worn

// Swipe hint: 1 hides it for good.
inline constexpr IntKey DontShowAgain{"DontShowAgain", 0};

}  // namespace game::Keys
