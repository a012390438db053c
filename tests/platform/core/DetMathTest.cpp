#include "platform/core/DetMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Math.h"

using namespace platform;

namespace {

// The game's own math must give, on every CPU, exactly what the x86-64 build's
// C library gave when the battles were recorded (tools/battle-digests.txt).
// On x86-64 each answer is compared with that library itself. Elsewhere (arm64
// and armv7 under tools/test-arm.sh) the library rounds its own way, so there
// the answers are folded into a digest and compared with the digest recorded
// here from x86-64, where every answer equals the library's.

#if defined(__x86_64__) && defined(__GLIBC__)
constexpr bool kDesktopLibrary = true;
#else
constexpr bool kDesktopLibrary = false;
#endif

// A fixed stream of bits, the same on every platform (std's distributions are not).
struct Bits64 {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi), built from 24 bits so it is exact in float.
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * (static_cast<float>(Next() >> 40) * 0x1p-24f);
  }
  float AnyFloat() { return std::bit_cast<float>(static_cast<uint32_t>(Next())); }
  // Two draws in a fixed order (a function's arguments are evaluated in any order).
  std::pair<float, float> Pair(float lo1, float hi1, float lo2, float hi2) {
    const float a = Uniform(lo1, hi1);
    return {a, Uniform(lo2, hi2)};
  }
};

// Angles as the battle makes them: whole and fractional degrees turned into
// radians, headings of a few turns either way, random bit patterns (every
// exponent, the large-argument path, NaNs, infinities) and every float near
// the switch between the short and the reduced path.
std::vector<float> AngleInputs() {
  std::vector<float> in;
  for (int d = -1080; d <= 1080; ++d) in.push_back(static_cast<float>(d) * kDeg2Rad);
  Bits64 bits{1};
  for (int i = 0; i < 400000; ++i) in.push_back(bits.Uniform(-360, 360) * kDeg2Rad);
  for (int i = 0; i < 400000; ++i) in.push_back(bits.Uniform(-13, 13));
  for (int i = 0; i < 400000; ++i) in.push_back(bits.AnyFloat());
  const uint32_t pio4 = std::bit_cast<uint32_t>(0.78539816f);
  for (uint32_t u = pio4 - 100000; u < pio4 + 100000; ++u) in.push_back(std::bit_cast<float>(u));
  return in;
}

// Aiming pairs: differences of field positions, the crossbow's (-x, y) form,
// axis-aligned and tiny/huge mixes from random bit patterns.
std::vector<std::pair<float, float>> AimInputs() {
  std::vector<std::pair<float, float>> in;
  Bits64 bits{2};
  for (int i = 0; i < 600000; ++i) in.push_back(bits.Pair(-20, 20, -20, 20));
  for (int i = 0; i < 200000; ++i) in.push_back(bits.Pair(-1, 1, 0, 1e-3f));
  for (int i = 0; i < 400000; ++i) {
    const float y = bits.AnyFloat();
    in.emplace_back(y, bits.AnyFloat());
  }
  for (float v : {0.0f, -0.0f, 1.0f, -1.0f, 3.0f, std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()})
    for (float w : {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()})
      in.emplace_back(v, w);
  return in;
}

// Cosines of aiming angles as the soldiers work them out, and uniform ones.
std::vector<double> CosineInputs() {
  std::vector<double> in;
  Bits64 bits{3};
  for (int i = 0; i < 600000; ++i) {
    const Vector2 v{bits.Uniform(-20, 20), bits.Uniform(-20, 20)};
    const double len = std::sqrt(static_cast<double>(v.SqrMagnitude()));
    if (len > 0) in.push_back(std::clamp(v.x / len, -1.0, 1.0));
  }
  for (int i = 0; i < 400000; ++i) in.push_back(static_cast<double>(bits.Next() >> 11) * 0x1p-52 - 1.0);
  for (double v : {-1.0, 1.0, 0.0, -0.0, 0.5, -0.5, 1e-300, 0x1p-57, 1.0000001, -2.0}) in.push_back(v);
  return in;
}

uint64_t Fold(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
  return h;
}
constexpr uint64_t kFnvStart = 14695981039346656037ull;

// NaNs agree whatever their payload.
uint64_t Key(float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<uint32_t>(f); }

struct Outcome {
  uint64_t digest = kFnvStart;
  long mismatches = 0;
  std::string first;
};

template <class In, class F, class Lib, class Show>
Outcome Compare(const std::vector<In>& inputs, F ours, Lib library, Show show) {
  Outcome o;
  for (const In& x : inputs) {
    const auto got = ours(x);
    o.digest = Fold(o.digest, Key(got));
    if (kDesktopLibrary && Key(got) != Key(library(x))) {
      if (o.mismatches++ == 0) o.first = show(x);
    }
  }
  return o;
}

std::string Hex(float f) {
  char b[32];
  std::snprintf(b, sizeof b, "%a", static_cast<double>(f));
  return b;
}
std::string Hex(double d) {
  char b[32];
  std::snprintf(b, sizeof b, "%a", d);
  return b;
}

// Recorded on x86-64 (glibc 2.36), where every answer above equals the library's.
constexpr uint64_t kSinDigest = 0x4ef69538f259005bull;
constexpr uint64_t kCosDigest = 0xb684cfdbe97e1bf4ull;
constexpr uint64_t kAtan2Digest = 0xa98204693fd03ee4ull;
constexpr uint64_t kAcosDigest = 0x250b61709c4f33a5ull;

TEST(DetMathTest, SineAndCosineGiveTheRecordedAnswers) {
  const std::vector<float> in = AngleInputs();
  auto show = [](float x) { return "x = " + Hex(x); };
  const Outcome s = Compare(in, DetMath::Sin, [](float x) { return std::sin(x); }, show);
  const Outcome c = Compare(in, DetMath::Cos, [](float x) { return std::cos(x); }, show);
  EXPECT_EQ(s.mismatches, 0) << "sine differs from the C library first at " << s.first;
  EXPECT_EQ(c.mismatches, 0) << "cosine differs from the C library first at " << c.first;
  EXPECT_EQ(s.digest, kSinDigest) << std::hex << "sine digest 0x" << s.digest;
  EXPECT_EQ(c.digest, kCosDigest) << std::hex << "cosine digest 0x" << c.digest;
}

TEST(DetMathTest, Atan2GivesTheRecordedAnswers) {
  const auto in = AimInputs();
  const Outcome o = Compare(
      in, [](std::pair<float, float> p) { return DetMath::Atan2(p.first, p.second); },
      [](std::pair<float, float> p) { return std::atan2(p.first, p.second); },
      [](std::pair<float, float> p) { return "y = " + Hex(p.first) + ", x = " + Hex(p.second); });
  EXPECT_EQ(o.mismatches, 0) << "atan2 differs from the C library first at " << o.first;
  EXPECT_EQ(o.digest, kAtan2Digest) << std::hex << "atan2 digest 0x" << o.digest;
}

// The double arc cosine is a different routine from the library's: only its
// float rounding, all the game keeps, has to agree.
TEST(DetMathTest, AcosRoundedToFloatGivesTheRecordedAnswers) {
  const auto in = CosineInputs();
  const Outcome o = Compare(
      in, [](double x) { return static_cast<float>(DetMath::Acos(x)); },
      [](double x) { return static_cast<float>(std::acos(x)); }, [](double x) { return "x = " + Hex(x); });
  EXPECT_EQ(o.mismatches, 0) << "acos differs from the C library first at " << o.first;
  EXPECT_EQ(o.digest, kAcosDigest) << std::hex << "acos digest 0x" << o.digest;
}

// The edges every platform must agree on, spelled out.
TEST(DetMathTest, SpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float pi = 3.14159274f, halfPi = 1.57079637f;
  EXPECT_TRUE(std::signbit(DetMath::Sin(-0.0f)));
  EXPECT_EQ(DetMath::Sin(0.0f), 0.0f);
  EXPECT_EQ(DetMath::Cos(0.0f), 1.0f);
  EXPECT_EQ(DetMath::Sin(1e-30f), 1e-30f);
  EXPECT_TRUE(std::isnan(DetMath::Sin(inf)));
  EXPECT_TRUE(std::isnan(DetMath::Cos(-inf)));
  EXPECT_TRUE(std::isnan(DetMath::Sin(std::nanf(""))));
  struct Aim {
    float y, x, want;
  };
  for (const Aim& a : {Aim{0.0f, -1.0f, pi}, Aim{-0.0f, -1.0f, -pi}, Aim{1.0f, 0.0f, halfPi},
                       Aim{-1.0f, 0.0f, -halfPi}, Aim{inf, inf, 0.785398185f}, Aim{-inf, -inf, -2.35619450f},
                       Aim{1.0f, inf, 0.0f}, Aim{1.0f, -inf, pi}, Aim{1.0f, 1.0f, 0.785398185f}}) {
    EXPECT_EQ(DetMath::Atan2(a.y, a.x), a.want) << a.y << ", " << a.x;
  }
  EXPECT_TRUE(std::signbit(DetMath::Atan2(-0.0f, 1.0f)));
  EXPECT_TRUE(std::isnan(DetMath::Atan2(std::nanf(""), 1.0f)));
  EXPECT_EQ(DetMath::Acos(1.0), 0.0);
  EXPECT_EQ(DetMath::Acos(-1.0), 3.141592653589793);
  EXPECT_EQ(static_cast<float>(DetMath::Acos(0.0)), halfPi);
  EXPECT_TRUE(std::isnan(DetMath::Acos(1.5)));
  EXPECT_TRUE(std::isnan(DetMath::Acos(std::nan(""))));
}

// Every one of the 2^32 floats through sine and cosine against the library;
// about a minute on eight threads of a release build, so not part of the suite:
//   test_platform_core --gtest_also_run_disabled_tests --gtest_filter="*Exhaustive*"
TEST(DetMathTest, DISABLED_ExhaustiveSineAndCosine) {
  if (!kDesktopLibrary) GTEST_SKIP() << "compares with the x86-64 C library";
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<long> bad(threads, 0);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (uint64_t i = t; i < (1ull << 32); i += threads) {
        const float x = std::bit_cast<float>(static_cast<uint32_t>(i));
        if (Key(DetMath::Sin(x)) != Key(std::sin(x)) || Key(DetMath::Cos(x)) != Key(std::cos(x))) ++bad[t];
      }
    });
  for (auto& th : pool) th.join();
  long total = 0;
  for (long b : bad) total += b;
  EXPECT_EQ(total, 0);
}

}  // namespace
