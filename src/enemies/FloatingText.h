#pragma once
// One floating label on the battle HUD. It sticks to a point of the
// battlefield: every frame it moves to where the main camera shows that point,
// so it stays put while the camera pans. Its rise, fade and return to the pool
// belong to the label template's own animation, which ends by switching the
// label off. Animations colour sprites, not screen texts, so a fade is drawn
// on an empty sprite renderer beside the label (fadeChannel) and the label
// takes its alpha from there.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

class FloatingText : public platform::Component {
 public:
  platform::Handle<platform::Text> floatingText;  // the label; found in the children when unset
  int defaultFontSize = 18;
  platform::Vector2 currentPos;  // the world point the label sticks to
  platform::Handle<platform::SpriteRenderer> fadeChannel;  // found beside the label; optional
  // Canvas units below the screen's top edge that the label's anchor keeps
  // clear, so that a number rising from an enemy near the top stops short of
  // the HUD's bars and the top bar instead of running through them. 0: none.
  float topClear = 0;

  // fontSize -1 means defaultFontSize.
  void SetText(std::string_view text, platform::Color color, platform::Vector2 worldPos, int fontSize);

  // Where the main camera shows a world point, in screen pixels; the point
  // itself when the scene has no camera.
  static platform::Vector2 ScreenPointOf(platform::Vector2 world);

 protected:
  void Awake() override;
  // After the camera has moved this frame.
  void LateUpdate() override;

 private:
  float alpha_ = 1;  // the alpha SetText was given
  // The root canvas above the label, as of the hierarchy and canvas counts
  // beside it: finding it walks every parent's components, and a crowd's
  // damage numbers would do that every frame.
  const platform::Canvas* RootCanvas();
  const platform::Canvas* canvas_ = nullptr;
  std::uint64_t canvasParents_ = ~std::uint64_t{0};
  unsigned long long canvasRevision_ = ~0ull;
};

}  // namespace game
