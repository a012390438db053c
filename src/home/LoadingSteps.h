#pragma once
// The step a loading bar fills by. A step of nothing (or less) would keep the
// bar on screen for ever, so it is refused with one line and the default used.
#include <string_view>

namespace game::LoadingSteps {

inline constexpr float kDefault = 0.1f;

float Checked(float speed, std::string_view owner);

}  // namespace game::LoadingSteps
