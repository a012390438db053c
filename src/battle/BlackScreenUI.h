#pragma once
// A full-screen black picture that fades in and out between screens. Each fade
// is its own routine; when a Show and a Hide run together the later one wins
// every frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace game {

class BlackScreenUI : public platform::Component {
 public:
  static BlackScreenUI* instance() { return instance_.get(); }

  platform::Handle<platform::CanvasGroup> canvas;  // the object's opacity group
  platform::Handle<platform::Image> image;         // the object's picture

  // Fades in to black over `timer` seconds of game time.
  void Show(float timer);
  // Fades in to `_color`.
  void Show(float timer, platform::Color _color);
  // Fades out from full opacity.
  void Hide(float timer);

 protected:
  void Start() override;

 private:
  platform::Routine FadeCo(float target, float timer);

  static inline platform::Handle<BlackScreenUI> instance_;
};

}  // namespace game
