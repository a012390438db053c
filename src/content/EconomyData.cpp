#include "content/EconomyData.h"

#include <utility>

#include "platform/data/DataReader.h"

namespace game::EconomyData {

namespace data = platform::data;

namespace {
constexpr data::IntRange kPrice{0, 1000000};
}  // namespace

bool Parse(std::string_view text, std::string_view file, Economy& out, std::string& error) {
  Economy e;  // kept only when the whole file is good
  const bool ok = data::Read(text, file, [&e](const data::Value& root) {
    root.Keys({"wall", "boostItems"});
    const data::Value wall = root.Get("wall").Keys({"coinPrice", "maxUpgrade", "StrongPerUpgrade"});
    e.wall.coinPrice = wall.Get("coinPrice").Int(kPrice);
    e.wall.maxUpgrade = wall.Get("maxUpgrade").Int({1, 100});
    e.wall.StrongPerUpgrade = wall.Get("StrongPerUpgrade").Int({1, 1000});

    const data::Value boosts = root.Get("boostItems").Keys({"lightning", "poison", "freeze"});
    const std::pair<std::string_view, ItemType> kinds[] = {
        {"lightning", ItemType::Lightning}, {"poison", ItemType::Posion}, {"freeze", ItemType::Freeze}};
    for (auto [name, type] : kinds) {
      const data::Value item = boosts.Get(name).Keys({"coinPrice", "rewardedUnit"});
      Economy::BoostItem& b = e.boostItems[static_cast<size_t>(type)];
      b.coinPrice = item.Get("coinPrice").Int(kPrice);
      b.rewardedUnit = item.Get("rewardedUnit").Int({1, 1000});
    }
  }, error);
  if (ok) out = e;
  return ok;
}

}  // namespace game::EconomyData
