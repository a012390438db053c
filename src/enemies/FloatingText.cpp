/*
 * Keeps a HUD label over a world point by projecting that point to the screen again in each
 * LateUpdate. SetText stores the point and the base alpha; LateUpdate turns them into the label's
 * position and fade, using a cached root canvas to scale the top margin.
 */
#include "enemies/FloatingText.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace game {

void FloatingText::Awake() {
  if (!floatingText) floatingText = GetComponentInChildren<platform::Text>(true);
  if (floatingText && !fadeChannel) fadeChannel = floatingText->GetComponent<platform::SpriteRenderer>();
}

void FloatingText::SetText(std::string_view text, platform::Color color, platform::Vector2 worldPos, int fontSize) {
  if (platform::Text* label = floatingText.get()) {
    label->color = color;
    // Kept apart because LateUpdate overwrites the label's alpha; multiplying that by the fade
    // every frame would compound it.
    alpha_ = color.a;
    label->text.assign(text.data(), text.size());  // reuses the label's buffer
    label->fontSize = fontSize == -1 ? defaultFontSize : fontSize;
  }
  currentPos = worldPos;
}

platform::Vector2 FloatingText::ScreenPointOf(platform::Vector2 world) {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return world;
  platform::Vector3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {p.x, p.y};
}

const platform::Canvas* FloatingText::RootCanvas() {
  const std::uint64_t parents = platform::Transform::parentChanges();
  const unsigned long long canvases = platform::Canvas::listRevision();
  // A null result is cached too, so a label without a canvas does not search again until a count
  // changes.
  if (parents != canvasParents_ || canvases != canvasRevision_) {
    canvas_ = platform::Canvas::RootOf(gameObject());
    canvasParents_ = parents;
    canvasRevision_ = canvases;
  }
  return canvas_;
}

void FloatingText::LateUpdate() {
  platform::Vector2 p = ScreenPointOf(currentPos);
  if (topClear > 0) {
    const platform::Canvas* canvas = RootCanvas();
    const float factor = canvas ? canvas->scaleFactor() : 0;
    const float scale = factor > 0 ? factor : 1;
    // Caps the height: on a screen 1080 pixels high, topClear 100 at scale 1.5 stops the label at
    // 930.
    p.y = std::min(p.y, static_cast<float>(platform::Screen::height()) - topClear * scale);
  }
  transform()->SetPosition({p.x, p.y, 0});
  if (platform::SpriteRenderer* fade = fadeChannel.get())
    if (platform::Text* label = floatingText.get()) label->color.a = alpha_ * fade->color.a;
}

}  // namespace game
