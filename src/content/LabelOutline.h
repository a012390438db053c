#pragma once
// A dark outline around a label, so white and gold numbers read over grass,
// road and effects alike: copies of the label drawn a few pixels off in the
// outline colour, behind it. They follow whatever the label shows (text, size,
// alignment and, for the alpha, its colour), checked once a frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class LabelOutline : public platform::Component {
 public:
  platform::Handle<platform::Text> label;
  std::vector<platform::Handle<platform::Text>> copies;
  platform::Color outline = platform::Color::Hex(0x2b1a12);

  // Builds the copies under `holder` (before the label, so they draw behind
  // it) and the component that keeps them in step; the label is the last child.
  static LabelOutline* Add(platform::GameObject* holder, platform::Text* label, float width = 2);

 protected:
  void LateUpdate() override;
};

}  // namespace game
