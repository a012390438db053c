/*
 * Shows a world-space text in the current language each time it is switched on, or in a given
 * language when all such components are switched together.
 */
#include "localisation/LanguageTextMeshComponent.h"

#include "localisation/LanguageManager.h"
#include "localisation/LineBreaks.h"
#include "localisation/LanguageSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void LanguageTextMeshComponent::OnEnable() { ChangLanguage(LanguageManager::mLanguage); }

void LanguageTextMeshComponent::ChangLanguage(Language language) {
  if (!mText) mText = GetComponent<platform::TextMesh>();
  const std::optional<std::string>& version = language == Language::Chinese ? ChineseText : EnglishText;
  // Without a mesh or a version the shown text stays; an unset mesh is looked up again on the next
  // call.
  if (!mText || !version) return;
  mText->text = WithLineBreaks(*version);
}

void SwitchAllLanguageTextMeshes(Language language) {
  for (auto* c : platform::FindObjectsOfType<LanguageTextMeshComponent>(true)) c->ChangLanguage(language);
}

}  // namespace game
