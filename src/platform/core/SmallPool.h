#pragma once
// Reused memory for the small blocks a battle makes and frees over and over:
// scene objects, components and their life flags. Blocks are kept in free
// lists by size (16-byte steps up to 1 KiB) and handed out again, so making
// an object of a kind that was made and destroyed before touches no heap.
// Fresh blocks come from operator new, so the process's heap counts still see
// the first of each. Main thread only, like the scene it serves. In sanitizer
// builds every block goes straight to the heap, so a use after free is caught.
#include <cstddef>
#include <new>

namespace platform {

class SmallPool {
 public:
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargest = 1024;

  static void* Allocate(std::size_t bytes);
  static void Free(void* p, std::size_t bytes) noexcept;
  // Blocks taken from the heap so far, and blocks waiting in the free lists.
  static std::size_t blocksFromHeap();
  static std::size_t blocksFree();
};

// A standard allocator over the pool, for the containers and shared blocks of
// scene objects.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: rebinding keeps the pool
  T* allocate(std::size_t n) { return static_cast<T*>(SmallPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { SmallPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace platform
