/*
 * Turns the text of the economy file into one Economy record, checking key names, list lengths and
 * number ranges on the way. Parse gives the data reader a callback that fills a local record
 * section by section, and the prize helpers serve the wheel, the grid and the lucky-bag list
 * alike. The caller's record is assigned only after the reader reports success, so a failed read
 * leaves it as it was.
 */
#include "content/EconomyData.h"

#include <utility>

#include "platform/data/DataReader.h"

namespace game::EconomyData {

namespace data = platform::data;

namespace {
// A price has 0 as its lower bound, so an item may be free, while a granted amount of coins or
// brawns starts at 1.
constexpr data::IntRange kPrice{0, 1000000};
constexpr data::IntRange kCoins{1, 1000000};
constexpr data::IntRange kBrawns{1, 1000};
constexpr data::FloatRange kSeconds{0, 600, true};

// {"coins": 100} or {"brawns": 1}: one key, the prize's kind.
Prize ReadPrize(const data::Value& v) {
  // Keys names what may appear, and the size test makes it exactly one: {} has size 0 and
  // {"coins": 100, "brawns": 1} has size 2, so both are refused.
  v.Keys({"coins", "brawns"});
  if (v.Size() != 1) v.Fail(R"(must be {"coins": n} or {"brawns": n})");
  if (v.Has("coins")) return {PrizeKind::Coins, v.Get("coins").Int(kCoins)};
  return {PrizeKind::Brawns, v.Get("brawns").Int(kBrawns)};
}

// N comes from the array in the record, so the file must list exactly as many prizes as there are
// slots, and no slot keeps a default value.
template <size_t N>
void ReadPrizes(const data::Value& list, std::array<Prize, N>& out) {
  list.List(N, N);
  for (size_t i = 0; i < N; ++i) out[i] = ReadPrize(list.Item(i));
}
}  // namespace

bool Parse(std::string_view text, std::string_view file, Economy& out, std::string& error) {
  Economy e;  // kept only when the whole file is good
  const bool ok = data::Read(text, file, [&e](const data::Value& root) {
    root.Keys({"wall", "boostItems", "prizeWheel", "nineGrid", "signIn", "luckyBagRain", "gifts", "brawns"});
    const data::Value wall = root.Get("wall").Keys({"stepPrices", "StrongPerUpgrade"});
    const data::Value steps = wall.Get("stepPrices").List(1, 100);
    // Prices 100, 150, 150 are accepted, while 100, 90 fails at the second entry. The k > 0 test
    // also keeps back() from being called on an empty vector.
    for (size_t k = 0; k < steps.Size(); ++k) {
      const int price = steps.Item(k).Int(kPrice);
      // A later step never costs less: the card shows the next price only.
      if (k > 0 && price < e.wall.stepPrices.back()) steps.Item(k).Fail("must not be below the step before it");
      e.wall.stepPrices.push_back(price);
    }
    // The number of upgrades is not a key of its own: three step prices give a maxUpgrade of 3.
    e.wall.maxUpgrade = static_cast<int>(e.wall.stepPrices.size());
    e.wall.StrongPerUpgrade = wall.Get("StrongPerUpgrade").Int({1, 1000});

    const data::Value boosts = root.Get("boostItems").Keys({"lightning", "poison", "freeze"});
    const std::pair<std::string_view, ItemType> kinds[] = {
        {"lightning", ItemType::Lightning}, {"poison", ItemType::Posion}, {"freeze", ItemType::Freeze}};
    // The slot is chosen by the enum's value, so neither the order of this table nor that of the
    // file matters. A new ItemType needs an entry here, in the Keys list above and a slot in
    // boostItems.
    for (auto [name, type] : kinds) {
      const data::Value item = boosts.Get(name).Keys({"coinPrice", "rewardedUnit"});
      Economy::BoostItem& b = e.boostItems[static_cast<size_t>(type)];
      b.coinPrice = item.Get("coinPrice").Int(kPrice);
      b.rewardedUnit = item.Get("rewardedUnit").Int({1, 1000});
    }

    const data::Value wheel = root.Get("prizeWheel").Keys({"spinPrice", "prizes"});
    e.prizeWheel.spinPrice = wheel.Get("spinPrice").Int(kPrice);
    ReadPrizes(wheel.Get("prizes"), e.prizeWheel.prizes);

    ReadPrizes(root.Get("nineGrid").Keys({"prizes"}).Get("prizes"), e.nineGrid.prizes);

    const data::Value days = root.Get("signIn").Keys({"coins"}).Get("coins").List(kSignInDayCount, kSignInDayCount);
    for (size_t d = 0; d < kSignInDayCount; ++d) e.signIn.coins[d] = days.Item(d).Int(kCoins);

    const data::Value rain = root.Get("luckyBagRain")
                                 .Keys({"prizes", "fewestTaps", "mostTaps", "rainSeconds", "closeButtonSeconds",
                                        "secondsBetweenBags", "fastestFallSeconds", "slowestFallSeconds"});
    Economy::LuckyBagRain& r = e.luckyBagRain;
    const data::Value prizes = rain.Get("prizes").List(1, 100);
    for (size_t i = 0; i < prizes.Size(); ++i) r.prizes.push_back(ReadPrize(prizes.Item(i)));
    r.fewestTaps = rain.Get("fewestTaps").Int({1, 1000});
    r.mostTaps = rain.Get("mostTaps").Int({1, 1000});
    // Equal limits are allowed: 5 and 5 pass, 5 and 4 do not.
    if (r.mostTaps < r.fewestTaps) rain.FailAt("mostTaps", "must not be below fewestTaps");
    r.rainSeconds = rain.Get("rainSeconds").Int({1, 600});
    r.closeButtonSeconds = rain.Get("closeButtonSeconds").Int({0, 600});
    r.secondsBetweenBags = rain.Get("secondsBetweenBags").Float(kSeconds);
    r.fastestFallSeconds = rain.Get("fastestFallSeconds").Float(kSeconds);
    r.slowestFallSeconds = rain.Get("slowestFallSeconds").Float(kSeconds);
    // These are durations, so the slowest fall has the larger number: 2 seconds for the fastest
    // and 4 for the slowest pass.
    if (r.slowestFallSeconds < r.fastestFallSeconds)
      rain.FailAt("slowestFallSeconds", "must not be below fastestFallSeconds");

    const data::Value gifts =
        root.Get("gifts").Keys({"freeCoins", "freeBrawns", "shopVideoCoins", "videoButtonCoins"});
    e.gifts.freeCoins = gifts.Get("freeCoins").Int(kCoins);
    e.gifts.freeBrawns = gifts.Get("freeBrawns").Int(kBrawns);
    e.gifts.shopVideoCoins = gifts.Get("shopVideoCoins").Int(kCoins);
    e.gifts.videoButtonCoins = gifts.Get("videoButtonCoins").Int(kCoins);

    const data::Value brawns = root.Get("brawns").Keys({"BrawnsMax", "BrawnsTime"});
    e.brawns.BrawnsMax = brawns.Get("BrawnsMax").Int(kBrawns);
    e.brawns.BrawnsTime = brawns.Get("BrawnsTime").Int({1, 86400});
  }, error);
  if (ok) out = e;
  return ok;
}

}  // namespace game::EconomyData
