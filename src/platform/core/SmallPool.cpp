/*
 * Hands out small blocks from free lists, one list per 16-byte step, and falls back to operator
 * new when a list is empty. A freed block holds the list link in its own first bytes. Larger
 * requests, and all requests when pooling is off, bypass the lists and the counters.
 */
#include "platform/core/SmallPool.h"

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// One extra class because class 0 stays unused: 1 byte is class 1 and 1024 bytes class 64.
constexpr std::size_t kClasses = SmallPool::kLargest / SmallPool::kStep + 1;

struct FreeNode {
  FreeNode* next;
};

struct Lists {
  FreeNode* heads[kClasses] = {};
  std::size_t fromHeap = 0;
  std::size_t free = 0;
};

// Never destroyed: objects may still be freed while statics are torn down.
Lists& L() {
  static Lists& lists = *new Lists;
  return lists;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + SmallPool::kStep - 1) / SmallPool::kStep; }

}  // namespace

void* SmallPool::Allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (!kPooled || bytes > kLargest) return ::operator new(bytes);
  const std::size_t cls = ClassOf(bytes);
  Lists& l = L();
  if (FreeNode* n = l.heads[cls]) {
    l.heads[cls] = n->next;
    --l.free;
    return n;
  }
  ++l.fromHeap;
  return ::operator new(cls * kStep);
}

// The size must fall in the class used for Allocate, as the block itself does not record it. Zero
// counts as 1 on both sides.
void SmallPool::Free(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (!kPooled || bytes > kLargest) {
    ::operator delete(p);
    return;
  }
  Lists& l = L();
  auto* n = static_cast<FreeNode*>(p);
  const std::size_t cls = ClassOf(bytes);
  n->next = l.heads[cls];
  l.heads[cls] = n;
  ++l.free;
}

std::size_t SmallPool::blocksFromHeap() { return L().fromHeap; }
std::size_t SmallPool::blocksFree() { return L().free; }

}  // namespace platform
