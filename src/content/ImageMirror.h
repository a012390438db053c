#pragma once
// Shows the same picture as another image: the pause screen's sound and music
// buttons follow the HUD's, which the battle menu switches.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace game {

class ImageMirror : public platform::Component {
 public:
  platform::Handle<platform::Image> source;
  platform::Handle<platform::Image> target;

 protected:
  void LateUpdate() override {
    if (source && target && target->sprite != source->sprite) target->sprite = source->sprite;
  }
};

}  // namespace game
