#pragma once
// An element stretched over its parent less the insets the phone keeps for
// itself (Screen::safeArea(), in screen pixels: a notch, rounded corners),
// converted into its canvas's units. Buttons placed inside it stay clear of
// the insets while backgrounds beside it still fill the screen. With no
// insets (the desktop, unless --safe-area sets them) it is a plain full
// stretch. It follows the insets and the canvas's scale as they change.
#include "platform/core/Component.h"
#include "platform/render/Screen.h"

namespace platform {

class SafeAreaFrame : public Component {
 public:
  // Places the frame for the current insets now.
  void Apply();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Screen::Insets applied_{-1, -1, -1, -1};
  float scale_ = 0;
};

}  // namespace platform
