#pragma once
// Counts every global operator new, so a benchmark can report allocations per frame.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// free() matches the malloc() of the replaced operator new below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
  bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
