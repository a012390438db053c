// The balance table: every level by a new player over several seeds, and
// campaigns through all levels with purchases between battles.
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
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace app {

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
        const int reserve = level >= 8 ? 350 : level >= 3 ? 150 : 50;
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
  std::fflush(stdout);
  return 0;
}

}  // namespace app
