/*
 * Keeps process-wide heap totals in relaxed atomics. An allocation raises the running totals and
 * then the peaks, a release lowers the live totals alone, and a snapshot loads the figures one by
 * one, so those read while other threads allocate may not belong to one instant.
 */
#include "platform/core/HeapCount.h"

#include <atomic>

namespace platform {
namespace {
// Relaxed counters: a new or delete costs a few atomic adds. The peaks are
// updated with a compare loop so that a thread racing another never lowers one.
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
std::atomic<long long> gLive{0};
std::atomic<long long> gPeakLive{0};
std::atomic<std::size_t> gLiveBytes{0};
std::atomic<std::size_t> gPeakBytes{0};

template <class T>
void RaisePeak(std::atomic<T>& peak, T value) {
  T seen = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once another thread has stored a peak at
  // least as high: with value 7, a reloaded 9 stops it.
  while (value > seen && !peak.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}
}  // namespace

bool HeapCount::counting() { return gCounting.load(std::memory_order_relaxed); }
void HeapCount::SetCounting() { gCounting.store(true, std::memory_order_relaxed); }

void HeapCount::Allocated(std::size_t bytes) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // fetch_add returns the count before the add, hence the + 1.
  RaisePeak(gPeakLive, gLive.fetch_add(1, std::memory_order_relaxed) + 1);
  RaisePeak(gPeakBytes, gLiveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes);
}

// bytes must match what Allocated was given, or the live bytes drift.
void HeapCount::Released(std::size_t bytes) {
  gLive.fetch_sub(1, std::memory_order_relaxed);
  gLiveBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

HeapFigures HeapCount::Now() {
  HeapFigures f;
  f.allocations = gAllocations.load(std::memory_order_relaxed);
  f.liveAllocations = gLive.load(std::memory_order_relaxed);
  f.peakLiveAllocations = gPeakLive.load(std::memory_order_relaxed);
  f.liveBytes = gLiveBytes.load(std::memory_order_relaxed);
  f.peakLiveBytes = gPeakBytes.load(std::memory_order_relaxed);
  return f;
}

void HeapCount::ResetPeaks() {
  gPeakLive.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed);
  gPeakBytes.store(gLiveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace platform
