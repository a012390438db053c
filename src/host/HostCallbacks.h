#pragma once
// Shapes of the answers the host gives, as the game waits for them.
#include <functional>
#include <string>

#include "host/ChannelObj.h"

namespace game {

using BoolCallback = std::function<void(bool)>;                  // a rewarded video: watched to the end?
using ChannelCallback = std::function<void(const ChannelObj&)>;  // channel information
using StringCallback = std::function<void(const std::string&)>;  // the privacy-policy text

}  // namespace game
