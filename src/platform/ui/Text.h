#pragma once
// A label: UTF-8 text (Chinese and Latin mixed, '\n' breaks lines) laid out
// inside the element's rectangle. Sizes are canvas units, so a label keeps its
// look on every screen the canvas scales to.
//
// Labels let the pointer through by default (raycastTarget false): a caption
// on a button leaves the press to the button, and floating damage numbers do
// not swallow taps meant for the battlefield.
#include <string>

#include "platform/render/TextMesh.h"  // TextAnchor, shared with world text
#include "platform/ui/Graphic.h"

namespace platform {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;  // break lines at the rectangle's width; false lets them run on
  // Best fit: the largest size from min to max at which the text fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // An outline round the glyphs, outlineWidth canvas units wide, reaching
  // outlineDrop units further below (weight under the text); the glyphs and
  // their outline are one picture, faded together by the colour's alpha.
  // 0: none.
  float outlineWidth = 0;
  float outlineDrop = 0;
  Color outlineColor = Color::Black();

  // The size the text is drawn at (fontSize, or the best fit).
  int drawnFontSize() const;
  // Size of the laid-out text in canvas units at drawnFontSize().
  Vector2 preferredSize() const;

  void Draw(const UIDrawContext& context) override;

 private:
  TextStyle StyleAt(int size) const;
  // Best-fit result kept until the text or the box changes.
  mutable std::string fitText_;
  mutable Vector2 fitBox_{-1, -1};
  mutable int fitMin_ = 0, fitMax_ = 0, fitSize_ = 0;
  mutable float fitSpacing_ = 0;
  mutable bool fitWrap_ = false;
};

}  // namespace platform
