/*
 * Shows the sprite that matches a language, on one component or on all of them at once.
 */
#include "localisation/LanguageImageComponent.h"

#include "localisation/LanguageManager.h"
#include "localisation/LanguageSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void LanguageImageComponent::Awake() { ChangLanguage(LanguageManager::mLanguage); }

void LanguageImageComponent::ChangLanguage(Language language) {
  // Looked up on first use, so switching also works on a component whose Awake has not run.
  if (!mImage) mImage = GetComponent<platform::Image>();
  if (!mImage) return;
  mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

void SwitchAllLanguageImages(Language language) {
  for (auto* c : platform::FindObjectsOfType<LanguageImageComponent>(true)) c->ChangLanguage(language);
}

}  // namespace game
