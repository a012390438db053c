#include "content/EconomyData.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

#include "content/DataReader.h"

namespace game::EconomyData {

namespace {

using namespace data;

constexpr size_t kMaxFileBytes = 64u << 10;
constexpr int kMaxPrice = 1000000;

int Whole(const Json& object, std::string_view key, const std::string& where, int min, int max) {
  const Json& v = Require(object, key, where);
  const std::string at = Join(where, key);
  if (!v.is_number_integer()) Fail(at, "must be a whole number");
  const long long i = v.get<long long>();
  if (i < min || i > max) Fail(at, fmt::format("must be from {} to {} (it is {})", min, max, i));
  return static_cast<int>(i);
}

Economy EconomyOf(const Json& root) {
  CheckKeys(root, "", {"wall", "boostItems"});
  Economy e;
  const std::string atWall = Join("", "wall");
  const Json& wall = Require(root, "wall", "");
  CheckKeys(wall, atWall, {"coinPrice", "maxUpgrade", "StrongPerUpgrade"});
  e.wall.coinPrice = Whole(wall, "coinPrice", atWall, 0, kMaxPrice);
  e.wall.maxUpgrade = Whole(wall, "maxUpgrade", atWall, 1, 100);
  e.wall.StrongPerUpgrade = Whole(wall, "StrongPerUpgrade", atWall, 1, 1000);

  const std::string atBoosts = Join("", "boostItems");
  const Json& boosts = Require(root, "boostItems", "");
  CheckKeys(boosts, atBoosts, {"lightning", "poison", "freeze"});
  const std::pair<std::string_view, ItemType> kinds[] = {
      {"lightning", ItemType::Lightning}, {"poison", ItemType::Posion}, {"freeze", ItemType::Freeze}};
  for (auto [name, type] : kinds) {
    const Json& item = Require(boosts, name, atBoosts);
    const std::string at = Join(atBoosts, name);
    CheckKeys(item, at, {"coinPrice", "rewardedUnit"});
    Economy::BoostItem& b = e.boostItems[static_cast<size_t>(type)];
    b.coinPrice = Whole(item, "coinPrice", at, 0, kMaxPrice);
    b.rewardedUnit = Whole(item, "rewardedUnit", at, 1, 1000);
  }
  return e;
}

}  // namespace

bool Parse(std::string_view text, std::string_view file, Economy& out, std::string& error) {
  try {
    out = EconomyOf(ParseText(text, kMaxFileBytes));
    return true;
  } catch (const BadData& bad) {
    error = Message(file, bad);
    return false;
  }
}

}  // namespace game::EconomyData
