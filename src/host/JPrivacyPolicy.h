#pragma once
// The first scene's component: it fits the scene's interface to the screen's
// orientation and goes on to the start scene (build index 1) at once. The
// consent view stays hidden; the game always proceeds.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class JPrivacyPolicy : public platform::Component {
 public:
  platform::Handle<platform::GameObject> view;  // the consent view

  // Wider than high: 1024 x 576 kept by height; otherwise 576 x 1024 kept by width.
  struct Fit {
    platform::Vector2 referenceResolution;
    float matchWidthOrHeight;
  };
  static Fit FitFor(int screenWidth, int screenHeight);

 protected:
  void Start() override;
};

}  // namespace game
