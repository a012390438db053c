#pragma once
// Switches every component of one kind, active or not, to a language. Kept
// apart from the component headers so the manager needs neither the screen nor
// the world text headers.
#include "localisation/Language.h"

namespace game {

void SwitchAllLanguageImages(Language language);
void SwitchAllLanguageTexts(Language language);
void SwitchAllLanguageTextMeshes(Language language);

}  // namespace game
