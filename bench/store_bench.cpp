// What the preferences cost a frame: nothing written, one value committed at
// the frame's end, and an explicit save that syncs to the device.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

using namespace platform;

namespace {

// A store file in a scratch folder on the same disk as the system's temp files.
class ScratchStore {
 public:
  ScratchStore() {
    Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "fd-store-bench-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    store.Open(dir_ / PrefsStore::kFileName);
    for (int i = 0; i < 200; ++i) store.SetInt("LevelStars" + std::to_string(i), i % 4);
    store.Save();
  }
  ~ScratchStore() {
    store.Close();
    std::filesystem::remove_all(dir_);
  }
  PrefsStore store;

 private:
  std::filesystem::path dir_;
};

void BM_QuietFrame(benchmark::State& state) {
  ScratchStore s;
  long long before = bench_support::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(s.store.CommitPending());
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench_support::allocations.load() - before) / state.iterations());
}
BENCHMARK(BM_QuietFrame);

void BM_FrameCommitOneValue(benchmark::State& state) {
  ScratchStore s;
  int32_t coins = 0;
  for (auto _ : state) {
    s.store.SetInt("HoltCoins", ++coins);
    benchmark::DoNotOptimize(s.store.CommitPending());
  }
}
BENCHMARK(BM_FrameCommitOneValue);

void BM_SaveOneValue(benchmark::State& state) {
  ScratchStore s;
  int32_t coins = 0;
  for (auto _ : state) {
    s.store.SetInt("HoltCoins", ++coins);
    benchmark::DoNotOptimize(s.store.Save());
  }
}
BENCHMARK(BM_SaveOneValue)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOf200Values(benchmark::State& state) {
  ScratchStore s;
  std::filesystem::path file = s.store.path();
  s.store.Close();
  PrefsStore store;
  for (auto _ : state) {
    store.Open(file);
    benchmark::DoNotOptimize(store.GetInt("LevelStars7"));
    store.Close();
  }
}
BENCHMARK(BM_OpenStoreOf200Values)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
