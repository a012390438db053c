#pragma once
// Easing curves for tweens: a normalized time in [0, 1] mapped to a progress
// value that starts at 0 and ends at 1 (back and elastic overshoot on the way).
#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Progress at normalized time t (clamped to [0, 1]); exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

// "outQuad", "OutQuad" and "out-quad" all name Ease::OutQuad.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace platform
