#pragma once
// A picture in the user interface: a sprite by resource path (or a plain
// colour box when the path is empty), drawn whole or, as a Filled image, only
// the part a fill amount uncovers (bars, cooldown rings).
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  std::string sprite;  // resource path, e.g. "sprites/ui/coin"; empty draws a colour box
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // see FillOrigin in Draw2D.h
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite inside the rectangle, keeping its shape

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; not a number reads as 0

  // Sizes the element to the sprite's own pixel size (nothing for a missing sprite).
  void SetNativeSize();

  void Draw(const UIDrawContext& context) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace platform
