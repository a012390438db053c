#pragma once
#include <string>
#include <string_view>

namespace game {

// Texts of both languages write a line break as backslash-n or as "*"; both
// become a real line break when shown.
std::string WithLineBreaks(std::string_view text);

}  // namespace game
