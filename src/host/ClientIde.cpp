/*
 * Turns the host's channel and platform names into enum values by searching two fixed tables,
 * comparing exactly and with case.
 */
#include "host/ClientIde.h"

#include <array>
#include <utility>

namespace game {
namespace {

// The size must match the rows: a 23rd row will not compile until it is raised.
constexpr std::array<std::pair<std::string_view, Channel>, 22> kChannels{{
    {"Null", Channel::Null},
    {"vivo", Channel::vivo},
    {"huawei", Channel::huawei},
    {"huawei_o", Channel::huawei_o},
    {"huawei_blank", Channel::huawei_blank},
    {"test", Channel::test},
    {"xiaomi", Channel::xiaomi},
    {"oppo", Channel::oppo},
    {"honor", Channel::honor},
    {"honor_o", Channel::honor_o},
    {"vivo_rpk", Channel::vivo_rpk},
    {"vivo_o_rpk", Channel::vivo_o_rpk},
    {"oppo_rpk", Channel::oppo_rpk},
    {"oppo_o_rpk", Channel::oppo_o_rpk},
    {"xiaomi_rpk", Channel::xiaomi_rpk},
    {"xiaomi_o_rpk", Channel::xiaomi_o_rpk},
    {"huawei_rpk", Channel::huawei_rpk},
    {"huawei_o_rpk", Channel::huawei_o_rpk},
    {"google", Channel::google},
    {"g233", Channel::g233},
    {"wx", Channel::wx},
    {"other", Channel::other},
}};

// A size larger than the rows would add an entry with an empty name and value 0, which is Android
// here.
constexpr std::array<std::pair<std::string_view, Platform>, 7> kPlatforms{{
    {"Android", Platform::Android},
    {"Ios", Platform::Ios},
    {"WebGL", Platform::WebGL},
    {"Rpk", Platform::Rpk},
    {"Ohter", Platform::Ohter},
    {"Pc", Platform::Pc},
    {"Null", Platform::Null},
}};

}  // namespace

// "Null" is a known name and gives Channel::Null, while "Vivo" matches no row and gives nullopt,
// so callers can tell the two apart.
std::optional<Channel> ChannelFromName(std::string_view name) {
  for (auto& [n, c] : kChannels)
    if (n == name) return c;
  return std::nullopt;
}

std::optional<Platform> PlatformFromName(std::string_view name) {
  for (auto& [n, p] : kPlatforms)
    if (n == name) return p;
  return std::nullopt;
}

}  // namespace game
