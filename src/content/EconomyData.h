#pragma once
// The shop's prices and amounts as the designers write them in
// assets/data/economy.json (format in docs/content.md). Read once at start-up
// with the other data files; the record goes to Upgrades, which charges by it.
#include <string>
#include <string_view>

#include "progression/Economy.h"

namespace game::EconomyData {

inline constexpr std::string_view kFile = "data/economy.json";

// The record, or false with one message naming the file, the place and the
// rule broken in `error` (`out` untouched). Every key is required.
bool Parse(std::string_view text, std::string_view file, Economy& out, std::string& error);

}  // namespace game::EconomyData
