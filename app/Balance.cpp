// The balance table: every level by a new player over several seeds, and
// campaigns through all levels with purchases between battles; then daily
// players, who also sign in every day and watch a few coin videos, and play
// as many battles a day as their brawns allow.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Commands.h"
#include "Session.h"
#include "content/BattleRun.h"
#include "content/CampaignShop.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "progression/BrawnManager.h"
#include "progression/Keys.h"
#include "progression/Skins.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace app {

namespace {

// The reserve a player keeps back for the next battle's hires.
int Reserve(int level) { return level >= 8 ? 350 : level >= 3 ? 150 : 50; }

// Every wall and soldier step bought: only boosts and skins are left to buy.
bool ShopDone(const game::SoldierSet& soldiers) {
  if (game::Upgrades::WallStepsBought() < game::Upgrades::Prices().wall.maxUpgrade) return false;
  for (const game::SoldierTypeDef& t : soldiers.types)
    if (game::Upgrades::NextSoldierStep(t.ID, t.UpgradeSteps) >= 0) return false;
  return true;
}

// Once the upgrade shop is done, what is left above the reserve goes on
// skins and wear, the cheapest first.
int BuySkins(int reserve) {
  using game::SkinFamily;
  int bought = 0;
  for (;;) {
    SkinFamily family = SkinFamily::Fortress;
    int id = -1, price = 0;
    for (SkinFamily f : {SkinFamily::Fortress, SkinFamily::Role, SkinFamily::Wear})
      for (int k = 0; k < game::Skins::Count(f); ++k) {
        const int p = game::Skins::Price(f, k);
        if (p <= 0 || game::Skins::Owns(f, k)) continue;
        if (id < 0 || p < price) family = f, id = k, price = p;
      }
    if (id < 0 || game::Wallet::Coins() - price < reserve) return bought;
    if (game::Upgrades::BuySkin(family, id) != game::Purchase::Bought) return bought;
    ++bought;
  }
}

int SkinsOwned() {
  int owned = 0;
  for (game::SkinFamily f : {game::SkinFamily::Fortress, game::SkinFamily::Role, game::SkinFamily::Wear})
    for (int k = 0; k < game::Skins::Count(f); ++k)
      if (game::Skins::Price(f, k) > 0 && game::Skins::Owns(f, k)) ++owned;
  return owned;
}

}  // namespace

int RunBalance(const Options& o) {
  if (!RegisterGameContent()) return 2;
  const int levels = LevelCount();
  const int seeds = o.seeds;
  struct Cell {
    int wins = 0, stars = 0, runs = 0;
  };
  std::vector<Cell> fresh(static_cast<size_t>(levels));
  struct Campaign {
    int firstTryWins = 0, winsWithin3 = 0, stars = 0, runs = 0, tries = 0, wall = 0, archer = 0, musketeer = 0;
  };
  std::vector<Campaign> campaign(static_cast<size_t>(levels));
  // Every battle gets an engine of its own, with the game's services; the
  // content is registered with each again (it went with the engine before).
  auto engineFor = [&o](uint64_t seed) {
    platform::EngineOptions eo;
    eo.seed = seed;
    auto engine = std::make_unique<platform::Engine>(eo);
    InstallServices(*engine, o);
    RegisterGameContent();
    return engine;
  };

  // A new player: an empty store for every battle.
  for (int level = 1; level <= levels; ++level)
    for (int s = 1; s <= seeds; ++s) {
      auto engine = engineFor(static_cast<uint64_t>(s));
      platform::Prefs::OpenInMemory();
      game::EnsureStartupObjects(false);
      game::BattleRunOptions run;
      run.level = level;
      const game::BattleReport r = game::BattleRun::Play(*engine, run);
      Cell& c = fresh[static_cast<size_t>(level - 1)];
      ++c.runs;
      if (r.result == "won") {
        ++c.wins;
        c.stars += r.stars;
      }
      platform::Prefs::Close();
      std::fprintf(stderr, "new player  level %2d seed %d: %s\n", level, s, r.ToJson().c_str());
    }

  // A campaign: the levels in order with one store; coins go to the shop
  // between battles, and a lost level is played again, up to three times.
  for (int s = 1; s <= seeds; ++s) {
    auto engine = engineFor(static_cast<uint64_t>(1000 + s));
    platform::Prefs::OpenInMemory();
    game::EnsureStartupObjects(false);
    for (int level = 1; level <= levels; ++level) {
      Campaign& c = campaign[static_cast<size_t>(level - 1)];
      ++c.runs;
      bool won = false;
      for (int attempt = 1; attempt <= 3 && !won; ++attempt) {
        const int reserve = Reserve(level);
        game::CampaignShop::Shop(game::LoadedContent().soldiers, level, reserve);
        if (attempt == 1) {
          c.wall += game::Keys::UpgradeStrongWall.Get();
          c.archer += game::Keys::UpgradeHealthCurrent.Get("archer");
          c.musketeer += game::Keys::UpgradeHealthCurrent.Get("musketeer");
        }
        game::BattleRunOptions run;
        run.level = level;
        // A saving player: it hires with what it brought along for that and with
        // part of what it picks up; the rest goes to the shop.
        run.keepCoins = std::max(0, game::Wallet::Coins() - reserve);
        run.spendShare = 0.6f;
        const game::BattleReport r = game::BattleRun::Play(*engine, run);
        ++c.tries;
        won = r.result == "won";
        if (won) {
          if (attempt == 1) ++c.firstTryWins;
          ++c.winsWithin3;
          c.stars += r.stars;
        }
        std::fprintf(stderr, "campaign %d level %2d try %d: %s\n", s, level, attempt, r.ToJson().c_str());
      }
      if (!won) break;  // a player stuck here stops
    }
    platform::Prefs::Close();
  }

  // Daily players: one store and the levels in order as the campaign plays
  // them, on days. Every day starts with the brawns refilled overnight (to the
  // cap, gifts above it kept), the day's sign-in (the seven-day cycle again
  // and again) and `videos` coin videos; then battles, one brawn each, while
  // brawns last, at most kBattlesADay. The refill gives one brawn for every
  // BrawnsTime seconds of the day's play (battles, and kHomeSeconds at home
  // between two). Between battles the shop as the campaign buys it; once the
  // upgrade shop is done, skins and wear with what is left above the reserve.
  constexpr int kBattlesADay = 12;
  constexpr double kHomeSeconds = 30;
  constexpr int kVideosPerDay[] = {0, 3};
  struct Daily {
    int firstTryWins = 0, winsWithin3 = 0, stars = 0, runs = 0, day = 0, wall = 0, archer = 0, musketeer = 0,
        skins = 0, banked = 0;
  };
  struct DailyTable {
    int videos = 0;
    std::vector<Daily> rows;
    int days = 0, finished = 0, battles = 0;  // over the players that won the last level
  };
  std::vector<DailyTable> daily;
  const game::Economy& economy = game::Upgrades::Prices();
  const int brawnsMax = game::BrawnManager::BrawnsMax(), brawnSeconds = game::BrawnManager::BrawnsTime();
  for (const int videos : kVideosPerDay) {
    DailyTable table;
    table.videos = videos;
    table.rows.resize(static_cast<size_t>(levels));
    for (int s = 1; s <= seeds; ++s) {
      auto engine = engineFor(static_cast<uint64_t>(2000 + 100 * videos + s));
      platform::Prefs::OpenInMemory();
      game::EnsureStartupObjects(false);
      const game::SoldierSet& soldiers = game::LoadedContent().soldiers;
      int day = 0, brawns = 0, battlesToday = kBattlesADay, battles = 0;
      double clock = 0;  // seconds of play since the refill's last brawn
      // A brawn for the next battle, or a new day when today's are spent.
      auto nextBattle = [&] {
        for (; brawnSeconds > 0 && clock >= brawnSeconds; clock -= brawnSeconds)
          if (brawns < brawnsMax) ++brawns;
        if (battlesToday < kBattlesADay && brawns > 0) return;
        ++day;
        brawns = std::max(brawns, brawnsMax);
        battlesToday = 0;
        clock = 0;
        game::Wallet::Earn(game::Currency::Coins, economy.signIn.coins[static_cast<size_t>((day - 1) % 7)]);
        game::Wallet::Earn(game::Currency::Coins, videos * economy.gifts.freeCoins);
      };
      bool stuck = false;
      for (int level = 1; level <= levels && !stuck; ++level) {
        Daily& c = table.rows[static_cast<size_t>(level - 1)];
        ++c.runs;
        bool won = false;
        for (int attempt = 1; attempt <= 3 && !won; ++attempt) {
          nextBattle();
          const int reserve = Reserve(level);
          game::CampaignShop::Shop(soldiers, level, reserve);
          if (ShopDone(soldiers)) BuySkins(reserve);
          if (attempt == 1) {
            c.day += day;
            c.wall += game::Keys::UpgradeStrongWall.Get();
            c.archer += game::Keys::UpgradeHealthCurrent.Get("archer");
            c.musketeer += game::Keys::UpgradeHealthCurrent.Get("musketeer");
            c.skins += SkinsOwned();
            c.banked += game::Wallet::Coins();
          }
          game::BattleRunOptions run;
          run.level = level;
          run.keepCoins = std::max(0, game::Wallet::Coins() - reserve);
          run.spendShare = 0.6f;
          --brawns;
          ++battlesToday;
          ++battles;
          const game::BattleReport r = game::BattleRun::Play(*engine, run);
          clock += r.battleSeconds + kHomeSeconds;
          won = r.result == "won";
          if (won) {
            if (attempt == 1) ++c.firstTryWins;
            ++c.winsWithin3;
            c.stars += r.stars;
          }
          std::fprintf(stderr, "daily (%d videos) %d day %d level %2d try %d: %s\n", videos, s, day, level, attempt,
                       r.ToJson().c_str());
        }
        stuck = !won;
      }
      if (!stuck) {
        ++table.finished;
        table.days += day;
        table.battles += battles;
      }
      platform::Prefs::Close();
    }
    daily.push_back(std::move(table));
  }

  std::printf("| Level | New player: wins | stars | Campaign: first try | within 3 | stars | wall | archer | musketeer |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (int level = 1; level <= levels; ++level) {
    const Cell& f = fresh[static_cast<size_t>(level - 1)];
    const Campaign& c = campaign[static_cast<size_t>(level - 1)];
    auto avg = [](int sum, int n) { return n > 0 ? static_cast<double>(sum) / n : 0.0; };
    std::printf("| %d | %d/%d | %.1f | %d/%d | %d/%d | %.1f | %.1f | %.1f | %.1f |\n", level, f.wins, f.runs,
                avg(f.stars, f.wins), c.firstTryWins, c.runs, c.winsWithin3, c.runs, avg(c.stars, c.winsWithin3),
                avg(c.wall, c.runs), avg(c.archer, c.runs), avg(c.musketeer, c.runs));
  }
  for (const DailyTable& t : daily) {
    auto avg = [](int sum, int n) { return n > 0 ? static_cast<double>(sum) / n : 0.0; };
    std::printf("\n#### Daily player, %d coin video%s a day\n\n", t.videos, t.videos == 1 ? "" : "s");
    std::printf("| Level | day | first try | within 3 | stars | wall | archer | musketeer | skins | coins kept |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int level = 1; level <= levels; ++level) {
      const Daily& c = t.rows[static_cast<size_t>(level - 1)];
      std::printf("| %d | %.1f | %d/%d | %d/%d | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f |\n", level, avg(c.day, c.runs),
                  c.firstTryWins, c.runs, c.winsWithin3, c.runs, avg(c.stars, c.winsWithin3), avg(c.wall, c.runs),
                  avg(c.archer, c.runs), avg(c.musketeer, c.runs), avg(c.skins, c.runs), avg(c.banked, c.runs));
    }
    std::printf("\nThe whole campaign: %d of %d players through, in %.1f days and %.1f battles on average.\n",
                t.finished, seeds, avg(t.days, t.finished), avg(t.battles, t.finished));
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace app
