// The game's executable counts its heap (platform::HeapCount), so that the
// stress battle can report allocations a frame and the peak of the whole
// process. Sizes come from malloc_usable_size on both sides, so a sized and an
// unsized delete release what the new took.
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "platform/core/HeapCount.h"

// free() matches the malloc() of the replaced operator new below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
void* Take(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  platform::HeapCount::Allocated(malloc_usable_size(p));
  return p;
}
void Give(void* p) noexcept {
  if (!p) return;
  platform::HeapCount::Released(malloc_usable_size(p));
  std::free(p);
}
struct Switch {
  Switch() { platform::HeapCount::SetCounting(); }
} gSwitch;
}  // namespace

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Take(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Take(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
