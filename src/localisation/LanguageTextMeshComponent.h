#pragma once
// A world-space text in both languages; shows the current one whenever it is
// switched on and after every scene load.
#include <optional>
#include <string>

#include "localisation/Language.h"
#include "platform/core/Component.h"
#include "platform/render/TextMesh.h"

namespace game {

class LanguageTextMeshComponent : public platform::Component {
 public:
  platform::Handle<platform::TextMesh> mText;  // this object's when unset
  std::optional<std::string> ChineseText;
  std::optional<std::string> EnglishText;

  void ChangLanguage(Language language);

 protected:
  void OnEnable() override;
};

}  // namespace game
