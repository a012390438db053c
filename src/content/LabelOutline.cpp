/*
 * Copies the outline's width, drop and colour into the label once, in Add; later edits to
 * `outline` are not passed on.
 */
#include "content/LabelOutline.h"

#include "platform/core/GameObject.h"

namespace game {

LabelOutline* LabelOutline::Add(platform::GameObject* holder, platform::Text* label, float width) {
  auto* outline = holder->AddComponent<LabelOutline>();
  outline->label = label;
  label->outlineWidth = width;
  label->outlineDrop = width * 0.5f;
  label->outlineColor = outline->outline;
  return outline;
}

}  // namespace game
