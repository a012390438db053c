#include "platform/render/Screen.h"

namespace platform {

void Screen::SetSize(int w, int h) {
  width_ = w < 1 ? 1 : w;
  height_ = h < 1 ? 1 : h;
}

void Screen::Reset() {
  width_ = kDesignWidth;
  height_ = kDesignHeight;
  targetFrameRate_ = 60;
  neverSleep_ = false;
  fullScreen_ = false;
}

}  // namespace platform
