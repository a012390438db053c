/*
 * Recycles the memory of coroutine frames and turns a co_await into a wait recorded in the
 * promise. Freed frames go to a free list chosen by rounded size, with the link stored in the dead
 * frame itself. Awaiting another routine starts it through the engine under the same owner and
 * parks the awaiting one until that child ends.
 */
#include "platform/core/Routine.h"

#include <cstdlib>
#include <vector>

#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace detail {
namespace {
constexpr size_t kGranule = 64;
constexpr size_t kClasses = 32;  // frames up to 2 KiB are pooled
struct FreeNode {
  FreeNode* next;
};
struct Pool {
  FreeNode* heads[kClasses] = {};
  size_t fromHeap = 0;
  ~Pool() {
    for (auto*& h : heads)
      while (h) {
        FreeNode* n = h->next;
        std::free(h);
        h = n;
      }
  }
};
Pool& P() {
  static Pool p;
  return p;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  // Rounds up to 64-byte steps: 100 bytes give class 2, a 128-byte block. Freeing must round the
  // same way to reach the same list.
  size_t cls = (size + kGranule - 1) / kGranule;
  if (cls >= kClasses) {
    ++P().fromHeap;
    return std::malloc(size);
  }
  if (FreeNode* n = P().heads[cls]) {
    P().heads[cls] = n->next;
    return n;
  }
  ++P().fromHeap;
  return std::malloc(cls * kGranule);
}

void FreeRoutineFrame(void* p, std::size_t size) {
  size_t cls = (size + kGranule - 1) / kGranule;
  if (cls >= kClasses) {
    std::free(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = P().heads[cls];
  P().heads[cls] = n;
}

size_t RoutineFramesAllocatedFromHeap() { return P().fromHeap; }

void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.yieldFrame = Time::frameCount();
  // Deadlines are absolute times on the chosen clock, fixed when the wait begins.
  if (kind == WaitKind::Scaled) p.until = Time::timeAsDouble() + seconds;
  if (kind == WaitKind::Realtime) p.until = Time::realtimeAsDouble() + seconds;
  p.condition = std::move(condition);
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
  // Exceptions never cross a frame: a routine that throws ends there.
  Log::Error("a timed routine ended with an exception");
}

bool Routine::await_suspend(Handle awaiting) {
  Engine::Impl& e = CurrentImpl();
  auto& ap = awaiting.promise();
  RoutineSlot* parent = e.SlotOf(ap.self);
  // Returning false resumes the awaiting routine at once, so awaiting an empty Routine is a no-op.
  if (!parent || !h_) return false;
  RoutineHandle child = e.Start(parent->owner, Release(), ap.self);
  if (!e.IsRunning(child)) return false;  // finished at once: carry straight on
  ap.wait = detail::WaitKind::Child;
  ap.child = child;
  ap.yieldFrame = Time::frameCount();
  return true;
}

}  // namespace platform
