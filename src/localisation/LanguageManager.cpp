/*
 * Holds the current language and pushes it to the switching components. The first manager to awake
 * claims isLoad, survives scene changes, sets mLanguage from StartLanguage and applies it again
 * after each scene load. Choose goes the same way at once when the player picks a language.
 */
#include "localisation/LanguageManager.h"

#include <cctype>

#include "localisation/LanguageSwitch.h"
#include "platform/core/DeviceLanguage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"

namespace game {

Language LanguageManager::mLanguage = Language::English;
bool LanguageManager::isLoad = false;

Language LanguageManager::FromLocale(std::string_view locale) {
  if (locale.size() < 2) return Language::English;
  // tolower needs a value in unsigned char range; a negative char would be undefined behaviour.
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  if (lower(locale[0]) != 'z' || lower(locale[1]) != 'h') return Language::English;
  // "zh" alone or followed by a region or script: not "zha" (Zhuang).
  if (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.') return Language::Chinese;
  return Language::English;
}

void LanguageManager::ChangLanguge() {
  SwitchAllLanguageImages(mLanguage);
  SwitchAllLanguageTexts(mLanguage);
  SwitchAllLanguageTextMeshes(mLanguage);
}

int LanguageManager::Choice() {
  const int32_t stored = platform::Prefs::GetInt(kChoiceKey, kDeviceChoice);
  const bool known = stored == static_cast<int>(Language::English) || stored == static_cast<int>(Language::Chinese);
  return known ? stored : kDeviceChoice;  // a damaged value follows the device
}

Language LanguageManager::StartLanguage() {
  const int choice = Choice();
  return choice == kDeviceChoice ? FromLocale(platform::DeviceLanguage::Get()) : static_cast<Language>(choice);
}

void LanguageManager::Choose(int choice) {
  // Following the device is stored as no key at all, which Choice reads back as kDeviceChoice. A
  // number that is no Language, say 7, is stored as 0, English.
  if (choice == kDeviceChoice) platform::Prefs::DeleteKey(kChoiceKey);
  else platform::Prefs::SetInt(kChoiceKey, choice == static_cast<int>(Language::Chinese) ? 1 : 0);
  platform::Prefs::Save();
  // Resolved again from the store, so kDeviceChoice turns into a real language here.
  mLanguage = StartLanguage();
  ChangLanguge();
}

void LanguageManager::Awake() {
  // The first manager serves the whole run; one in a later scene removes itself.
  if (isLoad) {
    platform::Destroy(gameObject());
    return;
  }
  isLoad = true;
  owner_ = true;
  platform::DontDestroyOnLoad(gameObject());
  mLanguage = StartLanguage();
  sceneLoadedId_ = platform::SceneManager::AddSceneLoaded([](platform::Scene&) { ChangLanguge(); });
}

void LanguageManager::Update() {
  // R (key code 114) clears every stored value: a developer run (--dev) only.
  if (owner_ && platform::Engine::Get().options().devMode && platform::Input::GetKeyDown(platform::KeyCode::R))
    platform::Prefs::DeleteAll();
}

void LanguageManager::OnDestroy() {
  // A duplicate that removed itself also gets here; without this test it would clear isLoad while
  // the first manager still lives.
  if (!owner_) return;
  platform::SceneManager::RemoveSceneLoaded(sceneLoadedId_);
  isLoad = false;
}

namespace {
// Puts the statics back to their starting values, since they outlive any one manager.
[[maybe_unused]] const bool kResetRegistered = platform::RegisterReset(platform::ResetScope::Game, "language", [] {
  LanguageManager::mLanguage = Language::English;
  LanguageManager::isLoad = false;
});
}  // namespace

}  // namespace game
