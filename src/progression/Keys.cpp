/*
 * Carries out the typed key entries by passing each name and absent value to the preferences
 * store. Reads do not write the absent value back, and Set does not call Prefs::Save.
 */
#include "progression/Keys.h"

#include "platform/store/Prefs.h"

namespace game::Keys {

using platform::Prefs;

int32_t IntKey::Get() const { return Prefs::GetInt(name, absent); }
// Replaces the absent value for this read only: with no "Coins" stored, Get() gives 200 and
// GetOr(0) gives 0.
int32_t IntKey::GetOr(int32_t otherAbsent) const { return Prefs::GetInt(name, otherAbsent); }
void IntKey::Set(int32_t value) const { Prefs::SetInt(name, value); }
// Tells a missing key from one whose stored value equals the absent value, which Get cannot.
bool IntKey::Exists() const { return Prefs::HasKey(name); }

float FloatKey::Get() const { return Prefs::GetFloat(name, absent); }
void FloatKey::Set(float value) const { Prefs::SetFloat(name, value); }
bool FloatKey::Exists() const { return Prefs::HasKey(name); }

std::string TextKey::Get() const { return Prefs::GetString(name, absent); }
void TextKey::Set(std::string_view value) const { Prefs::SetString(name, value); }
bool TextKey::Exists() const { return Prefs::HasKey(name); }

// No padding or separator: 4 gives "LevelStars4".
std::string IntKeyPrefix::Name(int n) const {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}
int32_t IntKeyPrefix::Get(int n) const { return Prefs::GetInt(Name(n), absent); }
void IntKeyPrefix::Set(int n, int32_t value) const { Prefs::SetInt(Name(n), value); }

std::string IntKeySuffix::Name(std::string_view id) const {
  std::string key(id);
  key += ending;
  return key;
}
int32_t IntKeySuffix::Get(std::string_view id) const { return Prefs::GetInt(Name(id), absent); }
void IntKeySuffix::Set(std::string_view id, int32_t value) const { Prefs::SetInt(Name(id), value); }

}  // namespace game::Keys
