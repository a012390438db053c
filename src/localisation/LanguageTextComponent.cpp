/*
 * Shows a UI text in Chinese or English and turns written line-break marks into real breaks.
 * Switching on corrects certain Chinese wordings first, so the language choice that follows sees
 * the corrected text.
 */
#include "localisation/LanguageTextComponent.h"

#include "localisation/LanguageManager.h"
#include "localisation/LanguageSwitch.h"
#include "localisation/LineBreaks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void LanguageTextComponent::OnEnable() {
  // In order: a later entry sees the text an earlier one replaced.
  for (size_t i = 0; i < TextArr.size(); ++i)
    if (ChineseText && *ChineseText == TextArr[i]) ChineseText = std::string(TextArr2[i]);
  ChangLanguage(LanguageManager::mLanguage);
}

void LanguageTextComponent::ChangLanguage(Language language) {
  if (!mText) mText = GetComponent<platform::Text>();
  // Every language other than Chinese takes the English version; a missing version does not fall
  // back to the other one.
  const std::optional<std::string>& version = language == Language::Chinese ? ChineseText : EnglishText;
  if (!mText || !version) return;
  mText->text = WithLineBreaks(*version);
}

void SwitchAllLanguageTexts(Language language) {
  for (auto* c : platform::FindObjectsOfType<LanguageTextComponent>(true)) c->ChangLanguage(language);
}

}  // namespace game
