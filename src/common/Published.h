#pragma once
// A value a scene object publishes for the lower folders to read without
// knowing the object: it reads as null once its owner is gone, so nothing is
// left pointing into a destroyed object.
#include "platform/core/Object.h"

namespace game {

template <class T>
class Published {
 public:
  const T* get() const { return owner_ ? value_ : nullptr; }
  void Publish(const platform::Object* owner, const T* value) {
    owner_ = owner;
    value_ = value;
  }

 private:
  platform::Handle<const platform::Object> owner_;
  const T* value_ = nullptr;
};

}  // namespace game
