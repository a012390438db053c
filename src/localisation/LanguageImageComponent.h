#pragma once
// A picture in both languages (a title, a button face with words on it).
#include <string>

#include "localisation/Language.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace game {

class LanguageImageComponent : public platform::Component {
 public:
  platform::Handle<platform::Image> mImage;  // this object's when unset
  std::string ChineseSprite;                 // sprite resource paths
  std::string EnglishSprite;

  void ChangLanguage(Language language);

 protected:
  // A copy made from a template after the scene loaded starts in the current
  // language, as every picture of the scene was switched at the load.
  void Awake() override;
};

}  // namespace game
