#pragma once
// World-space text: drawn with the world and sorted with its sprites. Pure
// data; the renderer keeps the rendered picture and renders it again only when
// the text or its style changes.
//
// One line of text is fontSize * characterSize / 10 world units high (before
// the transform's scale), so fontSize 20 with characterSize 0.1 is 0.2 units.
// The font is rasterised at the size it covers on screen, so it stays sharp.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Which point of the text block sits at the object's position.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// How lines line up with each other inside the block.
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  std::string text;
  int fontSize = 20;
  float characterSize = 0.1f;
  float lineSpacing = 1;
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  int sortingLayer = 0;  // drawn in (sortingLayer, sortingOrder, creation) order with sprites
  int sortingOrder = 0;
};

}  // namespace platform
