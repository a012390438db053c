#include "Autoplay.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/SceneNames.h"
#include "content/BattleRun.h"
#include "content/CampaignShop.h"
#include "content/Content.h"
#include "content/HomeScene.h"
#include "content/StartupScenes.h"
#include "content/StressBattle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace app {

namespace {

int LevelCount() { return static_cast<int>(game::LoadedContent().levels.levels.size()); }

bool Register(std::string& error) {
  // Templates and scenes go with their engine: every engine registers the content again.
  if (game::RegisterContent(error)) return true;
  if (error.empty()) error = "bad content";
  return false;
}

}  // namespace

bool PrepareBattle(const Options& o) {
  std::string error;
  if (!Register(error)) {
    std::fprintf(stderr, "fortress: %s\n", error.c_str());
    return false;
  }
  game::EnsureStartupObjects(o.dev);
  const int level = o.level > 0 ? o.level : 1;
  if (level > LevelCount()) {
    std::fprintf(stderr, "fortress: there is no level %d (the game has %d levels)\n", level, LevelCount());
    return false;
  }
  game::GlobalValue::levelPlaying = level;
  return true;
}

bool OpenBattle(const Options& o) {
  if (!PrepareBattle(o)) return false;
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  return true;
}

bool OpenGame(const Options& o) {
  std::string error;
  if (!Register(error)) {
    std::fprintf(stderr, "fortress: %s\n", error.c_str());
    return false;
  }
  // The game a player plays has its home; the battle commands (--autoplay,
  // --stress, --balance) play battles alone, with no home to return to.
  game::RegisterHomeScene(LevelCount());
  const bool startup = o.level == 0 && (o.startup || platform::SceneManager::IsRegistered(game::Scenes::Menu));
  if (!startup) return OpenBattle(o);
  // The first scene makes the run's objects itself.
  game::StartupScenes::SetDeveloperOverlay(o.dev);
  platform::SceneManager::LoadScene(game::Scenes::PrivacyGateIndex);
  return true;
}

int RunAutoplay(platform::Engine& engine, const Options& o, const std::function<void()>& afterFrame) {
  game::BattleRunOptions run;
  run.level = o.level > 0 ? o.level : 1;
  if (o.seconds >= 0) run.maxSeconds = o.seconds;
  run.afterFrame = afterFrame;
  if (!o.screenshot.empty()) run.lingerUntil = o.at + 0.1;
  const game::BattleReport report = game::BattleRun::Play(engine, run);
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  return report.result == "timeout" ? 1 : 0;
}

int RunBalance(const Options& o, const std::function<std::unique_ptr<platform::Engine>(uint64_t)>& makeEngine) {
  std::string error;
  if (!Register(error)) {
    std::fprintf(stderr, "fortress: %s\n", error.c_str());
    return 2;
  }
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
  // Every battle's engine gets the content registered again (it goes with the engine before).
  auto engineFor = [&](uint64_t seed) {
    auto engine = makeEngine(seed);
    if (!Register(error)) std::fprintf(stderr, "fortress: %s\n", error.c_str());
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

int RunStress(platform::Engine& engine, const Options& o) {
  if (!o.headless) {
    std::fprintf(stderr, "fortress: --stress runs headless; add --headless\n");
    return 2;
  }
  const int frames = o.frames > 0 ? o.frames : 600;
  game::StressOptions options;
  if (o.enemies > 0) options.enemies = o.enemies;
  options.searches = o.searches;
  options.turnover = o.turnover;
  const game::StressResult r = game::StressBattle::Run(engine, frames, options);
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const long steady = r.steadyTo - r.steadyFrom;
  std::printf(
      "{\"frames\":%d,\"meanUpdateMicroseconds\":%.1f,\"enemies\":%d,\"missiles\":%d,\"soldiers\":%d,"
      "\"fires\":%d,\"searchesPerFrame\":%d,\"steadyFrames\":[%ld,%ld],\"steadyAllocations\":%lld,"
      "\"allocationsPerFrame\":%.3f,\"peakLiveAllocations\":%lld,\"peakHeapMB\":%.1f,\"peakRssMB\":%.1f}\n",
      frames, r.meanFrameMicroseconds, r.enemies, r.missiles, r.soldiers, r.fires, r.searches, r.steadyFrom,
      r.steadyTo, r.steadyAllocations, steady > 0 ? static_cast<double>(r.steadyAllocations) / steady : 0.0,
      r.peakLiveAllocations, r.peakHeapMegabytes, static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::fflush(stdout);
  return 0;
}

}  // namespace app
