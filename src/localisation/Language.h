#pragma once

namespace game {

enum class Language { English = 0, Chinese = 1 };

// The language the battle and home messages are written in, fixed for the run.
// Every two-language text is chosen at the point of use with this.
struct LanguageState {
  static inline Language mLanguage = Language::English;
};

// Picks the Chinese literal when the language is Chinese, the English one otherwise.
template <class T>
const T& Tr(const T& chinese, const T& english) {
  return LanguageState::mLanguage == Language::Chinese ? chinese : english;
}
inline const char* Tr(const char* chinese, const char* english) {
  return LanguageState::mLanguage == Language::Chinese ? chinese : english;
}

}  // namespace game
