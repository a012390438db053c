#include "platform/core/Routine.h"

#include <algorithm>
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
// A class that runs dry takes a block as large as all it holds already (at
// least this many frames), so a crowd whose routines keep growing in number
// reaches its high water in a few allocations, early in the battle.
constexpr size_t kFirstBlock = 32;
size_t gBlockFloor = kFirstBlock;
struct FreeNode {
  FreeNode* next;
};
struct Block {
  Block* next;
};
constexpr size_t kBlockHeader = (sizeof(Block) + kGranule - 1) / kGranule * kGranule;
struct Pool {
  FreeNode* heads[kClasses] = {};
  size_t held[kClasses] = {};  // frames of each class, free or in use
  Block* blocks = nullptr;
  size_t fromHeap = 0;
};
Pool& P() {
  // Never destroyed: a routine may still end while statics are torn down.
  static Pool& p = *new Pool;
  return p;
}

// One allocation for a whole block of frames of a class, all put on its list.
bool Grow(size_t cls) {
  Pool& pool = P();
  const size_t count = std::max(gBlockFloor, pool.held[cls]);
  auto* raw = static_cast<char*>(std::malloc(kBlockHeader + count * cls * kGranule));
  if (!raw) return false;
  ++pool.fromHeap;
  auto* block = reinterpret_cast<Block*>(raw);
  block->next = pool.blocks;
  pool.blocks = block;
  for (size_t i = count; i-- > 0;) {
    auto* n = reinterpret_cast<FreeNode*>(raw + kBlockHeader + i * cls * kGranule);
    n->next = pool.heads[cls];
    pool.heads[cls] = n;
  }
  pool.held[cls] += count;
  return true;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  size_t cls = (size + kGranule - 1) / kGranule;
  if (cls >= kClasses) {
    ++P().fromHeap;
    return std::malloc(size);
  }
  if (!P().heads[cls] && !Grow(cls)) return std::malloc(cls * kGranule);
  FreeNode* n = P().heads[cls];
  P().heads[cls] = n->next;
  return n;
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

void ReserveRoutineFrames(size_t perKind) { gBlockFloor = std::max(kFirstBlock, perKind); }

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
