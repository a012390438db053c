#pragma once
// While a shop is open, the home page steps aside but for its backdrop: its
// counters, buttons and hero would peek out half-hidden round the board, and
// every shop board shows its own coin counter. A reward
// that lands meanwhile (the free-coins video of the upgrade shop) flies to the
// shop's counter instead. The skin shops swap one for another on their tabs,
// so the cover counts its shops by name and lifts when the last has gone.
#include <string_view>

#include "platform/core/Transform.h"

namespace game::ShopCover {

// `shop` opens; `counter` is its own coin counter (none: rewards rise where they are).
void Open(std::string_view shop, platform::Transform* counter);
void Close(std::string_view shop);
bool Covered();
// The game's reset: no shop open.
void Reset();

}  // namespace game::ShopCover
