#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the
// frame loop. A routine runs at once up to its first wait, then resumes between
// frames. Deactivating or destroying the owner's object ends it.
//
//   Routine Component::SpawnCo() {
//     co_await WaitForSeconds(1.0f);     // scaled time: stands still while paused
//     co_await WaitForSecondsRealtime(2); // real time
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready; });
//     co_await OtherCo();                 // runs another routine to its end
//   }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Component;

namespace detail {
// Coroutine frames come from size-class free lists, so a routine started every
// frame allocates nothing once the lists are warm.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* p, std::size_t size);
size_t RoutineFramesAllocatedFromHeap();
// Room for this many frames of one size at once: a size class that runs dry
// from now on takes at least that many in one allocation, so a crowd of known
// size (every enemy's strike in flight) never grows its pool during the battle.
void ReserveRoutineFrames(size_t perKind);

enum class WaitKind : uint8_t { None, NextFrame, Scaled, Realtime, Until, While, Child };
}  // namespace detail

// Identifies a started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no routine
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0;
    long yieldFrame = 0;
    std::function<bool()> condition;
    RoutineHandle child;
    RoutineHandle self;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* p, std::size_t size) { detail::FreeRoutineFrame(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await on another routine: it is started for the same owner and the
  // awaiting routine resumes in the frame after it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter WaitForSeconds(double s) { return {detail::WaitKind::Scaled, s, {}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) { return {detail::WaitKind::Realtime, s, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> f) { return {detail::WaitKind::Until, 0, std::move(f)}; }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> f) { return {detail::WaitKind::While, 0, std::move(f)}; }

}  // namespace platform
