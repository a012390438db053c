#pragma once
// Base of everything that lives in a scene, and the weak handle game code keeps
// to it. A handle reads as none once its target is destroyed, so "if it still
// exists" is a plain test and never a dangling pointer.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/SmallPool.h"

namespace platform {

namespace detail {
struct Life {
  bool alive = true;
};

// A type's name as the source spells it ("game::Enemy"), read from the
// compiler's own signature of this function: no RTTI, and the type need not be
// complete where a handle is used.
template <class T>
constexpr std::string_view TypeName() {
  std::string_view f = __PRETTY_FUNCTION__;  // GCC "[with T = X; ...]", Clang "[T = X]"
  size_t b = f.find("T = ");
  if (b == std::string_view::npos) return "?";
  b += 4;
  size_t e = f.find_first_of(";]", b);
  return f.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
}

// Reports a handle used while its object is gone (or was never set); never returns.
[[noreturn]] void HandleUsedWhileGone(std::string_view typeName, bool wasSet);
}  // namespace detail

// What happens when a handle is dereferenced while its object is gone: the
// handler hears one line naming the type, "Handle<game::Enemy> used after its
// object was destroyed". By default the line is logged and the program aborts,
// in every build: carrying on would read freed memory. A handler may end the
// program its own way or throw (tests); if it returns, the program aborts all
// the same. Null puts the default back; the previous handler is returned.
using HandleFailureHandler = void (*)(const std::string& message);
HandleFailureHandler SetHandleFailureHandler(HandleFailureHandler handler);

class Object {
 public:
  // Objects and their life flags live in the small-block pool: a battle makes
  // and destroys the same kinds of object all the time.
  Object() : life_(std::allocate_shared<detail::Life>(PoolAllocator<detail::Life>{})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  static void* operator new(std::size_t bytes) { return SmallPool::Allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { SmallPool::Free(p, bytes); }

  bool alive() const { return life_->alive; }

 protected:
  explicit Object(std::shared_ptr<detail::Life> shared) : life_(std::move(shared)) {}
  void MarkDead() { life_->alive = false; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }
  // A kept object coming back into play (Templates::KeepForReuse): handles
  // taken before stay gone, new ones see it alive.
  void NewLife() { life_ = std::allocate_shared<detail::Life>(PoolAllocator<detail::Life>{}); }
  void ShareLifeOf(const Object& owner) { life_ = owner.life_; }

 private:
  template <class T>
  friend class Handle;
  std::shared_ptr<detail::Life> life_;
};

// Weak reference to a scene object or component. get() and the bool test read
// a gone object as none; -> and * stop the program instead (see above).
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
    if (T* p = get()) [[likely]]
      return p;
    detail::HandleUsedWhileGone(detail::TypeName<T>(), ptr_ != nullptr);
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { life_.reset(); ptr_ = nullptr; }
  // Follows the same target into its present life. Only for an object's own
  // parts, set by its builder, when the object comes back for reuse: the
  // target's memory is the kept object's, never a freed one.
  void Relink() {
    if (ptr_) life_ = static_cast<const Object*>(ptr_)->life_;
  }

 private:
  template <class U>
  friend class Handle;
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace platform
