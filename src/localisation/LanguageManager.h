#pragma once
// Chooses Chinese or English once per run from the device language and keeps
// the scene's switching texts and pictures in that language.
#include <string_view>

#include "localisation/Language.h"
#include "platform/core/Component.h"

namespace game {

class LanguageManager : public platform::Component {
 public:
  // Both defined in LanguageManager.cpp, beside the game's reset of them.
  static Language mLanguage;  // English until a manager reads the device's
  static bool isLoad;         // a manager exists

  // The player's choice in the settings, stored under "GameLanguage":
  // kDeviceChoice (also when absent) follows the device, otherwise a Language.
  static constexpr std::string_view kChoiceKey = "GameLanguage";
  static constexpr int kDeviceChoice = -1;
  static int Choice();
  // Stores the choice and switches mLanguage and every switching component at once.
  static void Choose(int choice);
  // The language a new run starts in: the stored choice, else the device's.
  static Language StartLanguage();

  // Chinese for zh, zh_CN, zh_TW, zh-Hans, zh-Hant...; English for everything else.
  static Language FromLocale(std::string_view locale);
  // Applies mLanguage to every switching component, active or not: pictures,
  // then screen texts, then world texts. Runs after every scene load.
  static void ChangLanguge();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int sceneLoadedId_ = 0;
  bool owner_ = false;
};

// Picks the Chinese literal when the language is Chinese, the English one otherwise.
inline const char* Tr(const char* chinese, const char* english) {
  return LanguageManager::mLanguage == Language::Chinese ? chinese : english;
}

}  // namespace game
