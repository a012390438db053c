#pragma once
// Clips this element and everything below it to the element's rectangle, for
// drawing and for the pointer alike: a list scrolled out of its window can be
// neither seen nor pressed. Scroll views put one on their viewport.
#include "platform/core/Component.h"

namespace platform {

class RectMask : public Component {};

}  // namespace platform
