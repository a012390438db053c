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
// Header only, so every game module (the host bridge included) can use it with
// nothing more than the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/Prefs.h"

namespace game::Keys {

struct IntKey {
  std::string_view name;
  int32_t absent;
  int32_t Get() const { return platform::Prefs::GetInt(name, absent); }
  // A reader with its own absent value.
  int32_t GetOr(int32_t otherAbsent) const { return platform::Prefs::GetInt(name, otherAbsent); }
  void Set(int32_t value) const { platform::Prefs::SetInt(name, value); }
  bool Exists() const { return platform::Prefs::HasKey(name); }
};

struct FloatKey {
  std::string_view name;
  float absent;
  float Get() const { return platform::Prefs::GetFloat(name, absent); }
  void Set(float value) const { platform::Prefs::SetFloat(name, value); }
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
  std::string Name(int n) const { return std::string(prefix) + std::to_string(n); }
  int32_t Get(int n) const { return platform::Prefs::GetInt(Name(n), absent); }
  void Set(int n, int32_t value) const { platform::Prefs::SetInt(Name(n), value); }
};

// id + ending.
struct IntKeySuffix {
  std::string_view ending;
  int32_t absent;
  std::string Name(std::string_view id) const { return std::string(id) + std::string(ending); }
  int32_t Get(std::string_view id) const { return platform::Prefs::GetInt(Name(id), absent); }
  void Set(std::string_view id, int32_t value) const { platform::Prefs::SetInt(Name(id), value); }
};

// Coins and brawns.
inline constexpr IntKey HoltCoins{"HoltCoins", 0};  // the player's coin balance
// The older second balance: 200 through GlobalValue::SavedCoins; readers that
// take it directly (the video coin gift) use GetOr(0).
inline constexpr IntKey Coins{"Coins", 200};
inline constexpr IntKey Brawns{"Brawns", 0};
inline constexpr TextKey BrawnsTime{"BrawnsTime", ""};  // time of the last brawn refill
inline constexpr IntKey FirstHoltValue{"FirstHoltValue", 0};  // first-run marker

// Levels.
inline constexpr IntKey HoltLevel{"HoltLevel", 0};
inline constexpr IntKey LevelReached{"LevelReached", 0};  // highest level passed
inline constexpr IntKeyPrefix LevelStars{"LevelStars", 0};  // 0 to 3 stars per level
inline constexpr IntKey IsNewGame{"isNewGame", 0};  // inverted: 0 reads as a new game

// Boost items and the fortress.
inline constexpr IntKey ItemPoison{"ItemPoison", 3};
inline constexpr IntKey ItemFreeze{"ItemFreeze", 3};
inline constexpr IntKey ItemLightning{"ItemLightning", 3};
inline constexpr IntKey UpgradeStrongWall{"UpgradeStrongWall", 0};
inline constexpr FloatKey StrongWallExtra{"StrongWallExtra", 0.0f};

// Soldier upgrades, keyed by the soldier type's identifier.
inline constexpr IntKeySuffix UpgradeHealthCurrent{"upgradeHealthCurrent", 0};
inline constexpr IntKeySuffix UpgradeRangeDamage{"UpgradeRangeDamage", 0};

// Menu sound volumes.
inline constexpr FloatKey GameMusicValue{"GameMusicValue", 1.0f};
inline constexpr FloatKey GameSoundValue{"GameSoundValue", 1.0f};

// Daily sign-in.
inline constexpr IntKey CheckDayCount{"checkDayCount", 0};
inline constexpr TextKey CheckDay{"checkDay", ""};  // first day of the current seven-day cycle
inline constexpr IntKeyPrefix CheckInRecord{"CheckInRecord", 0};

// Nine-grid draw.
inline constexpr IntKeyPrefix GirdBox{"GirdBox", 0};
// Prize wheel: spins paid for (coins or a video) whose prize is not yet credited.
inline constexpr IntKey TurnSpinsOwed{"TurnSpinsOwed", 0};

// Skins and wear: 0 locked, 1 owned, 2 in use.
inline constexpr IntKeyPrefix HoltItemSkin{"HoltItemSkin", 0};
inline constexpr IntKey CurrentHoltSkinNum{"CurrentHoltSkinNum", 0};
inline constexpr IntKeyPrefix QuillItemSkin{"QuillItemSkin", 0};
inline constexpr IntKey CurrentQuillSkinNum{"CurrentQuillSkinNum", 0};
inline constexpr IntKeyPrefix RunItemSkin{"RunItemSkin", 0};
inline constexpr IntKeyPrefix RunItemWear{"RunItemWear", 0};
inline constexpr IntKey CurrentSkinNum{"CurrentSkinNum", 0};
inline constexpr IntKey CurrentWearNum{"CurrentWearNum", -1};  // -1: nothing worn

// Swipe hint: 1 hides it for good.
inline constexpr IntKey DontShowAgain{"DontShowAgain", 0};

}  // namespace game::Keys
