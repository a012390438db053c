#pragma once
// A dark outline around a label, so white and gold numbers read over grass,
// road and effects alike: the label draws it itself, round its glyphs and a
// little heavier below, as one picture with the text (see Text::outlineWidth).
// It follows whatever the label shows, and fades with the label's alpha.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class LabelOutline : public platform::Component {
 public:
  platform::Handle<platform::Text> label;
  platform::Color outline = platform::Color::Hex(0x2b1a12);

  // Gives `label` the outline, `width` canvas units wide and half as much
  // again below, and marks `holder` as the outlined label's element.
  static LabelOutline* Add(platform::GameObject* holder, platform::Text* label, float width = 2);
};

}  // namespace game
