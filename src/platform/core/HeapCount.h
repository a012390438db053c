#pragma once
// Counts of the process's heap: every allocation (malloc, calloc, realloc,
// posix_memalign, aligned_alloc, and so every operator new) and every free, the
// bytes they hold and the most they ever held. The counts move only in a
// program that links the counting allocator (the game's executable does, see
// app/CountingNew.cpp); elsewhere `counting()` is false and every figure is 0.
#include <cstddef>

namespace platform {

struct HeapFigures {
  long long allocations = 0;     // allocating calls since start
  long long liveAllocations = 0;  // not yet deleted
  long long peakLiveAllocations = 0;
  std::size_t liveBytes = 0;
  std::size_t peakLiveBytes = 0;
};

class HeapCount {
 public:
  static bool counting();
  static HeapFigures Now();
  // The peaks start again from what is live now.
  static void ResetPeaks();

  // Called by the counting allocator only.
  static void Allocated(std::size_t bytes);
  static void Released(std::size_t bytes);
  static void SetCounting();
};

}  // namespace platform
