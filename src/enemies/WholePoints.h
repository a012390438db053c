#pragma once
// Damage arrives as a float and is shown and taken in whole points, cut toward
// zero (7.9 takes 7 and shows "7"). Numbers are written into a caller's buffer
// so a hit costs no allocation.
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace game {

// Toward zero; values beyond an int saturate and a non-number counts as 0.
inline int TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

struct NumberText {
  char buffer[16];
  std::string_view text;
  NumberText(const NumberText&) = delete;  // the text points into this buffer
  NumberText& operator=(const NumberText&) = delete;
  explicit NumberText(int value) {
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text = ec == std::errc() ? std::string_view(buffer, static_cast<size_t>(end - buffer)) : std::string_view("0");
  }
};

}  // namespace game
