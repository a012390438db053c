// Per-frame cost of the audio system with many sounds running, and what a
// one-shot costs to start and end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MasterBus.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// A silent 16-bit mono WAV of `seconds` at 8 kHz.
std::filesystem::path SilentWav(const char* name, double seconds) {
  const auto path = std::filesystem::temp_directory_path() / name;
  const auto frames = static_cast<uint32_t>(seconds * 8000);
  std::ofstream o(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  o.write("RIFF", 4);
  u32(36 + frames * 2);
  o.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  o.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(0);
  return path;
}

// Looping sources that only run: the steady state of a battle's music and ambience.
void BM_AudioFrameLooping(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  engine.AddSystem<AudioSystem>();
  AudioClipRef clip = AudioClip::LoadFile(SilentWav("fd-bench-loop.wav", 2));
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->volume = 0.5f;
    s->Play();
  }
  engine.Step(0.001f);
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(0.001f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(frames);
  state.counters["voices"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AudioFrameLooping)->Arg(2)->Arg(64);

// A one-shot started every frame and ending a few frames later, on the silent device.
void BM_OneShotEveryFrame(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  engine.AddSystem<AudioSystem>(std::make_unique<RecordingDevice>(false));
  AudioClipRef clip = AudioClip::LoadFile(SilentWav("fd-bench-shot.wav", 0.05));
  auto* fx = GameObject::Create("fx")->AddComponent<AudioSource>();
  for (int i = 0; i < 10; ++i) {
    fx->PlayOneShot(clip);
    engine.Step(1.0f / 60);
  }
  long long before = bench_support::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    fx->PlayOneShot(clip);
    engine.Step(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_OneShotEveryFrame);

// The master bus on one sound-card buffer (1024 stereo frames, 23 ms at 44.1 kHz) of a
// loud mix that keeps the leveller and the limiter working.
void BM_MasterBusBuffer(benchmark::State& state) {
  MasterBus bus(44100, 2);
  std::vector<float> buffer(2048);
  uint32_t noise = 1;
  long long before = bench_support::allocations.load();
  for (auto _ : state) {
    for (float& v : buffer) {
      noise = noise * 1664525u + 1013904223u;
      v = static_cast<float>(static_cast<int32_t>(noise)) / 2147483648.0f * 1.5f;
    }
    bus.Process(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["allocs"] = static_cast<double>(bench_support::allocations.load() - before);
}
BENCHMARK(BM_MasterBusBuffer);

}  // namespace

BENCHMARK_MAIN();
