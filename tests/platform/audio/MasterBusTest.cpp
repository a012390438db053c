// The master bus on synthetic mixes: the ceiling holds however loud the sum,
// the gain comes down before a peak (not on it), a quiet mix passes untouched,
// and a dense one is levelled towards the threshold.
#include "platform/audio/MasterBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::MasterBus;
using platform::MasterBusSettings;

constexpr int kRate = 44100;

float Db(float x) { return 20 * std::log10(x); }

// Stereo frames of a sine at `amp`, `seconds` long.
std::vector<float> Sine(float amp, float seconds, float freq = 220) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
  for (size_t i = 0; i < out.size() / 2; ++i)
    out[2 * i] = out[2 * i + 1] = amp * std::sin(2 * 3.14159265f * freq * static_cast<float>(i) / kRate);
  return out;
}

float Peak(const std::vector<float>& x, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < x.size(); ++i) p = std::max(p, std::fabs(x[i]));
  return p;
}

float Rms(const std::vector<float>& x, size_t from, size_t to) {
  double s = 0;
  for (size_t i = from; i < to; ++i) s += static_cast<double>(x[i]) * x[i];
  return static_cast<float>(std::sqrt(s / static_cast<double>(to - from)));
}

// Through the bus in sound-card-sized blocks.
void Through(MasterBus& bus, std::vector<float>& x, int block = 1024) {
  const int frames = static_cast<int>(x.size() / 2);
  for (int f = 0; f < frames; f += block) bus.Process(x.data() + 2 * f, std::min(block, frames - f));
}

TEST(MasterBus, NoSampleEverPassesTheCeiling) {
  // Sums far past full scale, as twenty explosions at once would make, with sudden onsets.
  for (float amp : {0.5f, 1.0f, 4.0f, 20.0f}) {
    MasterBusSettings s;
    s.gainDb = 6;
    MasterBus bus(kRate, 2, s);
    std::vector<float> x = Sine(0.01f, 0.2f);
    std::vector<float> loud = Sine(amp, 0.5f, 97);
    x.insert(x.end(), loud.begin(), loud.end());
    Through(bus, x, 333);
    EXPECT_LE(Peak(x), std::pow(10.0f, s.ceilingDb / 20) + 1e-6f) << amp;
  }
}

TEST(MasterBus, TheGainComesDownBeforeAPeakAndRecovers) {
  MasterBusSettings s;
  s.gainDb = 0;
  s.thresholdDb = 0;  // limiter only
  MasterBus bus(kRate, 2, s);
  const int delay = bus.latencyFrames();
  std::vector<float> x(static_cast<size_t>(kRate) * 2, 0.25f);  // a steady quarter scale
  const size_t spike = 20000;
  x[2 * spike] = x[2 * spike + 1] = 3.0f;  // one sample far over
  Through(bus, x);
  const size_t out = spike + static_cast<size_t>(delay);
  EXPECT_LE(std::fabs(x[2 * out]), std::pow(10.0f, s.ceilingDb / 20) + 1e-6f);
  // A ramp, not a step: the sample just before the spike is already turned down a
  // little, the one a lookahead earlier not at all.
  EXPECT_LT(x[2 * (out - 1)], 0.25f);
  EXPECT_FLOAT_EQ(x[2 * (out - static_cast<size_t>(delay) - 1)], 0.25f);
  // Back to within 0.5 dB of the input a second-half later.
  EXPECT_GT(Db(x[x.size() - 2] / 0.25f), -0.5f);
}

TEST(MasterBus, QuietMixesPassAndDenseOnesAreLevelled) {
  MasterBusSettings s;  // the game's settings
  {
    MasterBus bus(kRate, 2, s);
    std::vector<float> quiet = Sine(0.05f, 2);  // about -29 dBFS RMS
    std::vector<float> copy = quiet;
    Through(bus, copy);
    const float gain = std::pow(10.0f, s.gainDb / 20);
    const size_t d = static_cast<size_t>(bus.latencyFrames()) * 2;
    EXPECT_NEAR(copy[40000 + d], quiet[40000] * gain, 1e-4f);
  }
  MasterBus bus(kRate, 2, s);
  std::vector<float> dense = Sine(0.9f, 4);  // about -4 dBFS RMS before the gain
  const float inDb = Db(Rms(dense, dense.size() / 2, dense.size())) + s.gainDb;
  Through(bus, dense);
  const float outDb = Db(Rms(dense, dense.size() / 2, dense.size()));
  // Over the threshold by x dB, it is left over by about x / ratio (the limiter may take a little more).
  const float expected = s.thresholdDb + (inDb - s.thresholdDb) / s.ratio;
  EXPECT_NEAR(outDb, expected, 1.5f);
  EXPECT_LT(outDb, inDb - 6);
}

}  // namespace
