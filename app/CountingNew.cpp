// The game's executable counts its heap (platform::HeapCount), so that the
// stress battle can report allocations a frame and the peak of the whole
// process. It counts at the bottom, in malloc itself: every allocation of the
// process goes through here, the standard library's operator new, the engine's
// pools and every library's own, so the figure is the one a malloc-counting
// preload reports over the same frames. The calls counted are the ones such a
// preload sees (malloc, calloc, realloc, posix_memalign, aligned_alloc); each
// is handed on to the next definition, which is the C library's or, under a
// preload, the preload's. Sizes come from malloc_usable_size, so a free
// releases what its malloc took.
//
// Under the address sanitizer, which owns malloc itself, the count is taken in a
// replaced operator new and delete instead (the standard library's allocations
// only); the sanitizer builds are for finding faults, not for these figures.
#if defined(__SANITIZE_ADDRESS__)
#define FD_COUNT_IN_OPERATOR_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FD_COUNT_IN_OPERATOR_NEW 1
#endif
#endif

#include <dlfcn.h>
#include <malloc.h>

#include <cstddef>
#include <cstring>

#include "platform/core/HeapCount.h"

#ifndef FD_COUNT_IN_OPERATOR_NEW

namespace {

using MallocFn = void* (*)(std::size_t);
using CallocFn = void* (*)(std::size_t, std::size_t);
using ReallocFn = void* (*)(void*, std::size_t);
using FreeFn = void (*)(void*);
using PosixMemalignFn = int (*)(void**, std::size_t, std::size_t);
using AlignedAllocFn = void* (*)(std::size_t, std::size_t);

MallocFn gMalloc = nullptr;
CallocFn gCalloc = nullptr;
ReallocFn gRealloc = nullptr;
FreeFn gFree = nullptr;
PosixMemalignFn gPosixMemalign = nullptr;
AlignedAllocFn gAlignedAlloc = nullptr;

// While the next definitions are being looked up, the look-up itself may ask
// for memory: it gets it from here, and it is never given back.
alignas(std::max_align_t) char gBootstrap[1 << 14];
std::size_t gBootstrapUsed = 0;
bool gLooking = false;

void* Bootstrap(std::size_t n) {
  const std::size_t at = gBootstrapUsed;
  gBootstrapUsed += (n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  if (gBootstrapUsed > sizeof gBootstrap) return nullptr;
  return gBootstrap + at;
}
bool FromBootstrap(const void* p) {
  return static_cast<const char*>(p) >= gBootstrap && static_cast<const char*>(p) < gBootstrap + sizeof gBootstrap;
}

bool Ready() {
  if (gFree) return true;
  if (gLooking) return false;
  gLooking = true;
  gMalloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
  gCalloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
  gRealloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
  gPosixMemalign = reinterpret_cast<PosixMemalignFn>(dlsym(RTLD_NEXT, "posix_memalign"));
  gAlignedAlloc = reinterpret_cast<AlignedAllocFn>(dlsym(RTLD_NEXT, "aligned_alloc"));
  gFree = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
  gLooking = false;
  return gFree != nullptr;
}

// Every call counts, as a preload counts it; one that found no memory holds nothing.
void* Counted(void* p) {
  platform::HeapCount::Allocated(p ? malloc_usable_size(p) : 0);
  if (!p) platform::HeapCount::Released(0);
  return p;
}

struct Switch {
  Switch() { platform::HeapCount::SetCounting(); }
} gSwitch;

}  // namespace

extern "C" {

void* malloc(std::size_t n) {
  if (!Ready()) return Bootstrap(n);
  return Counted(gMalloc(n));
}

void* calloc(std::size_t count, std::size_t size) {
  if (!Ready()) {
    void* p = Bootstrap(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
  }
  return Counted(gCalloc(count, size));
}

void* realloc(void* p, std::size_t n) {
  if (!Ready() || FromBootstrap(p)) {
    // Only the look-up's own memory can get here: move it to the real heap.
    void* q = Ready() ? malloc(n) : Bootstrap(n);
    if (q && p) {
      const auto left = static_cast<std::size_t>(gBootstrap + sizeof gBootstrap - static_cast<char*>(p));
      std::memcpy(q, p, n < left ? n : left);
    }
    return q;
  }
  const std::size_t before = p ? malloc_usable_size(p) : 0;
  void* q = gRealloc(p, n);
  if (p && (q || n == 0)) platform::HeapCount::Released(before);  // moved or given back
  return Counted(q);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  if (!Ready()) return 12;  // ENOMEM: nothing aligned is needed that early
  const int r = gPosixMemalign(out, alignment, n);
  Counted(r == 0 ? *out : nullptr);
  return r;
}

void* aligned_alloc(std::size_t alignment, std::size_t n) {
  if (!Ready()) return nullptr;
  return Counted(gAlignedAlloc(alignment, n));
}

void free(void* p) {
  if (!p || FromBootstrap(p)) return;
  if (!Ready()) return;
  platform::HeapCount::Released(malloc_usable_size(p));
  gFree(p);
}

}  // extern "C"

#else  // FD_COUNT_IN_OPERATOR_NEW

#include <cstdlib>
#include <new>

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

#endif  // FD_COUNT_IN_OPERATOR_NEW
