#pragma once
// Components that want to hear the named events of their object's animator
// (authored in the clips, e.g. "Step" mid-walk or "OnDieEnd" at a clip's end)
// implement this next to their Component base.
#include <string_view>

namespace platform {

class IAnimationEvents {
 public:
  virtual ~IAnimationEvents() = default;
  virtual void OnAnimationEvent(std::string_view eventName) = 0;
};

}  // namespace platform
