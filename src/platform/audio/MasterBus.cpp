#include "platform/audio/MasterBus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {
float FromDb(float db) { return std::pow(10.0f, db / 20); }
// One-pole smoothing coefficient reaching 63 % in `seconds`.
float Coef(float seconds, int rate) {
  return seconds > 0 ? 1 - std::exp(-1.0f / (seconds * static_cast<float>(rate))) : 1;
}
}  // namespace

MasterBus::MasterBus(int rate, int channels, const MasterBusSettings& s)
    : settings_(s),
      channels_(std::max(1, channels)),
      lookahead_(std::max(1, static_cast<int>(std::lround(s.lookahead * static_cast<float>(rate))))),
      gain_(FromDb(s.gainDb)),
      threshold_(FromDb(s.thresholdDb) * FromDb(s.thresholdDb)),
      levelCoef_(Coef(s.levelWindow, rate)),
      attackCoef_(Coef(s.attack, rate)),
      releaseCoef_(Coef(s.release, rate)),
      limitReleaseCoef_(Coef(s.limiterRelease, rate)),
      ceiling_(FromDb(s.ceilingDb)) {
  delay_.assign(static_cast<size_t>(lookahead_ * channels_), 0.0f);
  needRing_.assign(static_cast<size_t>(lookahead_ + 1), 1.0f);
  queueAt_.assign(static_cast<size_t>(lookahead_ + 2), 0);
  queueNeed_.assign(static_cast<size_t>(lookahead_ + 2), 1.0f);
  boxRing_.assign(static_cast<size_t>(lookahead_), 1.0f);
  boxSum_ = lookahead_;
}

void MasterBus::Process(float* samples, int frames) {
  const int cap = static_cast<int>(queueAt_.size());
  const float ratioPart = settings_.ratio > 1 ? 1 - 1 / settings_.ratio : 0;
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
    // Gain and leveller, on the frame as it comes in.
    double power = 0;
    for (int c = 0; c < channels_; ++c) {
      frame[c] *= gain_;
      power += static_cast<double>(frame[c]) * frame[c];
    }
    meanSquare_ += (power / channels_ - meanSquare_) * levelCoef_;
    float levelTarget = 1;
    if (meanSquare_ > threshold_ && ratioPart > 0) {
      // Over the threshold by x dB: come down by x × (1 - 1/ratio).
      const float overDb = 10 * std::log10(static_cast<float>(meanSquare_) / threshold_);
      levelTarget = FromDb(-overDb * ratioPart);
    }
    levelGain_ += (levelTarget - levelGain_) * (levelTarget < levelGain_ ? attackCoef_ : releaseCoef_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) {
      frame[c] *= levelGain_;
      peak = std::max(peak, std::fabs(frame[c]));
    }

    // The gain this frame needs, and the least needed over the next lookahead + 1 frames.
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    while (queueSize_ > 0 && queueNeed_[static_cast<size_t>((queueHead_ + queueSize_ - 1) % cap)] >= need)
      --queueSize_;
    const auto tail = static_cast<size_t>((queueHead_ + queueSize_) % cap);
    queueAt_[tail] = frame_;
    queueNeed_[tail] = need;
    ++queueSize_;
    while (queueAt_[static_cast<size_t>(queueHead_)] < frame_ - lookahead_) {
      queueHead_ = (queueHead_ + 1) % cap;
      --queueSize_;
    }
    const float windowNeed = queueNeed_[static_cast<size_t>(queueHead_)];
    // Falls at once to what the window needs, comes back slowly; the mean over
    // lookahead frames turns the fall into a ramp that is done before the peak leaves the delay.
    float released = limitGain_ + (1 - limitGain_) * limitReleaseCoef_;
    released = std::min(released, windowNeed);
    const auto box = static_cast<size_t>(frame_ % lookahead_);
    boxSum_ += released - boxRing_[box];
    boxRing_[box] = released;
    limitGain_ = released;
    const float gain = std::min(1.0f, static_cast<float>(boxSum_ / lookahead_));

    // Out goes the frame from lookahead frames ago; in goes this one.
    float* slot = delay_.data() + static_cast<std::ptrdiff_t>(delayAt_) * channels_;
    for (int c = 0; c < channels_; ++c) {
      const float out = std::clamp(slot[c] * gain, -ceiling_, ceiling_);
      slot[c] = frame[c];
      frame[c] = out;
    }
    delayAt_ = (delayAt_ + 1) % lookahead_;
    ++frame_;
  }
  // The running sum is topped up every frame: recompute it now and then so rounding cannot drift.
  if ((frame_ & 0xFFFF) < frames) {
    boxSum_ = 0;
    for (float g : boxRing_) boxSum_ += g;
  }
}

}  // namespace platform
