#pragma once
// The last stage of the mix, on the sum of every voice before it reaches the
// sound card: a gain, a slow leveller that brings a dense mix down towards a
// steady loudness, and a look-ahead limiter that keeps every sample under a
// ceiling. The mixer sums voices in floating point without clipping, so this
// stage sees the true sum and no sample ever reaches full scale, however many
// explosions land at once.
//
// Process runs on the sound card's thread; it allocates nothing and takes no lock.
#include <cstdint>
#include <vector>

namespace platform {

struct MasterBusSettings {
  float gainDb = 7;          // applied first
  // Leveller: the mix's loudness (an RMS over about `levelWindow` seconds) above
  // `thresholdDb` is brought down by `ratio`, reaching it in `attack` and letting go in `release`.
  float thresholdDb = -17;
  float ratio = 5;
  float levelWindow = 0.3f;
  float attack = 0.08f;
  float release = 0.6f;
  // Limiter: no sample past `ceilingDb`. It looks `lookahead` seconds ahead (the
  // output is that much late), so the gain comes down smoothly before a peak, and
  // recovers over `limiterRelease`. A ceiling a little under -1 dBFS leaves room
  // for the peaks between samples.
  float ceilingDb = -2;
  float lookahead = 0.004f;
  float limiterRelease = 0.15f;
};

class MasterBus {
 public:
  MasterBus(int rate, int channels, const MasterBusSettings& settings = {});

  // In place, `frames` frames of interleaved float samples.
  void Process(float* samples, int frames);

  int latencyFrames() const { return lookahead_; }
  // The leveller's and the limiter's current gain (1: untouched).
  float levellerGain() const { return levelGain_; }
  float limiterGain() const { return limitGain_; }
  const MasterBusSettings& settings() const { return settings_; }

 private:
  MasterBusSettings settings_;
  int channels_;
  int lookahead_;
  float gain_;
  float threshold_;  // as a mean square
  float levelCoef_, attackCoef_, releaseCoef_, limitReleaseCoef_;
  float ceiling_;
  double meanSquare_ = 0;
  float levelGain_ = 1;
  float limitGain_ = 1;

  // Look-ahead: the delayed samples, the gain each frame needs (a window minimum
  // over lookahead + 1 frames, kept as a monotonic queue) and a running mean of
  // the released gain over the last lookahead frames.
  std::vector<float> delay_;
  int delayAt_ = 0;
  std::vector<float> needRing_;
  std::vector<int64_t> queueAt_;
  std::vector<float> queueNeed_;
  int queueHead_ = 0, queueSize_ = 0;
  std::vector<float> boxRing_;
  double boxSum_ = 0;
  int64_t frame_ = 0;
};

}  // namespace platform
