#pragma once
// What the host's answers are handed on to, beyond the bridge itself. The
// components that do the work (the lucky-bag rain's operation starter, the ad
// mask, the native-ad canvases) implement these, and the bridge finds them
// among the active components of the loaded scenes.
#include <string>

namespace game {

struct OrbNaviteAdData;

// The host starts an operation ("Lucky bag rain", "Random props").
class IOperateReceiver {
 public:
  virtual ~IOperateReceiver() = default;
  virtual void AcceptOperate(const std::string& type) = 0;
};

// The full-screen mask the host may ask the game to lift.
class IAdMask {
 public:
  virtual ~IAdMask() = default;
  virtual void Show(const std::string& val) = 0;
};

// The canvas that draws a full native ad.
class INativeAdCanvas {
 public:
  virtual ~INativeAdCanvas() = default;
  virtual void showNativeAD(const OrbNaviteAdData& adInfo) = 0;
  virtual void onCallNativeClose() = 0;  // closed by the host: no report
};

// The canvas that draws a small native ad or a mini icon ad.
class IIconAdCanvas {
 public:
  virtual ~IIconAdCanvas() = default;
  virtual void showNativeAD(const OrbNaviteAdData& adInfo) = 0;
  virtual void onCallNativeClose() = 0;
  virtual void setIconShow(bool show) = 0;
};

}  // namespace game
