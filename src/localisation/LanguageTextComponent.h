#pragma once
// A screen text in both languages; shows the current one whenever it is
// switched on and after every scene load.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/Language.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class LanguageTextComponent : public platform::Component {
 public:
  platform::Handle<platform::Text> mText;  // this object's when unset
  std::optional<std::string> ChineseText;  // none: the text is left as it is
  std::optional<std::string> EnglishText;

  // Chinese versions written in scenes that read wrongly; each is replaced by
  // the one beside it when the text is switched on.
  static constexpr std::array<std::string_view, 6> TextArr = {"对", "不", "加载", "戏", "附件", "范围"};
  static constexpr std::array<std::string_view, 6> TextArr2 = {"确定", "取消", "加载中", "开始", "配件", "开始射击"};

  void ChangLanguage(Language language);

 protected:
  void OnEnable() override;
};

}  // namespace game
