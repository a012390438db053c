#pragma once
// Base of everything that lives in a scene, and the weak handle game code keeps
// to it. A handle reads as none once its target is destroyed, so "if it still
// exists" is a plain test and never a dangling pointer.
#include <cassert>
#include <memory>
#include <string>

namespace platform {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }

 protected:
  explicit Object(std::shared_ptr<detail::Life> shared) : life_(std::move(shared)) {}
  void MarkDead() { life_->alive = false; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }

 private:
  template <class T>
  friend class Handle;
  std::shared_ptr<detail::Life> life_;
};

// Weak reference to a scene object or component.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: reads like a null pointer
  Handle(T* p) : life_(p ? static_cast<const Object*>(p)->life_ : nullptr), ptr_(p) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) : life_(o.life_), ptr_(o.ptr_) {}  // NOLINT

  T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    assert(get() && "dereferencing a handle to a destroyed object");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { life_.reset(); ptr_ = nullptr; }

 private:
  template <class U>
  friend class Handle;
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace platform
