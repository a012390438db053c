#include "platform/core/Random.h"

namespace platform {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
struct State {
  uint64_t s[4] = {};
  uint64_t seed = 0;
};

State& S() {
  static State st = [] {
    State x;
    return x;
  }();
  return st;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct AutoSeed {
  AutoSeed() { Random::InitState(1); }
} autoSeed;
}  // namespace

void Random::InitState(uint64_t seed) {
  State& st = S();
  st.seed = seed;
  uint64_t x = seed;
  for (auto& w : st.s) w = SplitMix(x);
}

uint64_t Random::Seed() { return S().seed; }

uint64_t Random::NextBits() {
  uint64_t* s = S().s;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-shift: unbiased enough for game ranges, no modulo.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  const uint64_t r = NextBits() >> 32;
  return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps so that both 0 and 1 can come out.
  const uint32_t bits = static_cast<uint32_t>(NextBits() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace platform
