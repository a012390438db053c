#include "content/BattleRun.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/LevelEnemyManager.h"
#include "battle/Menu_Victory.h"
#include "battle/MenuManager.h"
#include "common/SceneNames.h"
#include "battle/TheFortrest.h"
#include "content/AutoPlayer.h"
#include "content/BattleScene.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"

namespace game {

std::string BattleReport::ToJson() const {
  return fmt::format(
      R"({{"level":{},"seed":{},"result":"{}","stars":{},"fortressHealth":{},"fortressMax":{},"enemiesTotal":{},)"
      R"("enemiesSpawned":{},"enemiesKilled":{},"coinsEarned":{},"coinsSpent":{},"battleSeconds":{:.2f},"frames":{},)"
      R"("hires":{},"grenades":{},"flames":{},"boosts":{},"trace":"{:016x}"}})",
      level, seed, result, stars, static_cast<int>(fortressHealth), static_cast<int>(fortressMax), enemiesTotal,
      enemiesSpawned, enemiesKilled, coinsEarned, coinsSpent, battleSeconds, frames, hires, grenades, flames, boosts,
      trace);
}

namespace {

int Killed(const LevelEnemyManager& spawner) {
  int n = 0;
  // A dead enemy leaves the scene once it has disappeared; nothing else takes one away.
  for (auto& h : spawner.listEnemySpawned)
    if (platform::GameObject* go = h.get()) {
      if (auto* e = go->GetComponent<SmartEnemyGrounded>(); e && e->isDead()) ++n;
    } else {
      ++n;
    }
  return n;
}

// The victory screen has counted its stars once its buttons show.
bool StarsCounted() {
  for (Menu_Victory* v : platform::FindObjectsOfType<Menu_Victory>(true))
    if (v->gameObject()->activeInHierarchy() && v->Menu && v->Menu->activeSelf()) return true;
  return false;
}

// What the battle did this frame, folded into `h`: every live object of the
// field (active, not part of the interface) by its name and position. Each
// object is hashed on its own and the hashes are summed, so the fold does not
// depend on the order objects sit in the scene: an object taken from a pool
// and one made new at the same place and time count alike, and objects that
// are switched off (a spent coin, a dead enemy's bar) do not count at all.
void FoldScene(uint64_t& h) {
  auto fnv = [](uint64_t x, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) x = (x ^ b[i]) * 1099511628211ull;
    return x;
  };
  auto mix = [](uint64_t z) {  // splitmix64's finaliser: spreads every bit
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
  uint64_t sum = 0, count = 0;
  for (const auto& go : platform::SceneManager::GetActiveScene().objects()) {
    if (!go->activeInHierarchy() || go->GetComponent<platform::RectTransform>()) continue;
    const platform::Vector3 p = go->transform()->position();
    uint64_t o = fnv(14695981039346656037ull, go->name.data(), go->name.size());
    o = fnv(o, &p.x, sizeof p.x);
    o = fnv(o, &p.y, sizeof p.y);
    sum += mix(o);
    ++count;
  }
  h = fnv(h, &sum, sizeof sum);
  h = fnv(h, &count, sizeof count);
}

}  // namespace

BattleReport BattleRun::Play(platform::Engine& engine, const BattleRunOptions& o) {
  BattleReport r;
  r.level = o.level;
  r.seed = platform::Random::Seed();
  GlobalValue::levelPlaying = o.level;
  const int coinsBefore = Wallet::Coins();
  platform::SceneManager::LoadScene(Scenes::Playing);
  const long startFrame = platform::Time::frameCount();
  engine.Step(kFrame);  // the scene loads at the end of this frame
  if (o.afterFrame) o.afterFrame();

  auto* player = platform::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
  player->useThrows = o.useThrows;
  player->useBoosts = o.useBoosts;
  player->hireSoldiers = o.hireSoldiers;
  player->aimByHand = o.aimByHand;
  player->keepCoins = o.keepCoins;
  player->spendShare = o.spendShare;
  platform::Handle<AutoPlayer> handle(player);

  double startedAt = -1, endedAt = -1;
  const double limit = platform::Time::timeAsDouble() + o.maxSeconds;
  r.trace = 14695981039346656037ull;
  for (;;) {
    engine.Step(kFrame);
    if (o.afterFrame) o.afterFrame();
    FoldScene(r.trace);
    GameManager* gm = GameManager::Instance();
    if (!gm) break;
    const GameState s = gm->State();
    if (startedAt < 0 && s != GameState::Menu) startedAt = platform::Time::timeAsDouble();
    if (endedAt < 0 && (s == GameState::Success || s == GameState::GameOver)) endedAt = platform::Time::timeAsDouble();
    if (s == GameState::GameOver) {
      r.result = "lost";
      break;
    }
    if (s == GameState::Success && StarsCounted()) {
      r.result = "won";
      r.stars = gm->levelStarGot;
      break;
    }
    // The victory screen takes a few seconds; the limit still holds.
    if (platform::Time::timeAsDouble() > limit + (endedAt >= 0 ? 10 : 0)) {
      r.result = endedAt >= 0 ? "won" : "timeout";
      if (endedAt >= 0) r.stars = gm->levelStarGot;
      break;
    }
  }
  if (endedAt < 0) endedAt = platform::Time::timeAsDouble();
  r.battleSeconds = startedAt >= 0 ? endedAt - startedAt : 0;
  r.frames = platform::Time::frameCount() - startFrame;
  if (BattleSceneIndex* index = BattleSceneIndex::Instance())
    if (TheFortrest* f = index->fortress.get()) {
      r.fortressHealth = f->currentHealth;
      r.fortressMax = f->maxHealth;
    }
  if (LevelEnemyManager* spawner = LevelEnemyManager::Instance()) {
    r.enemiesTotal = spawner->totalEnemy;
    r.enemiesSpawned = spawner->currentSpawn;
    r.enemiesKilled = Killed(*spawner);
  }
  if (AutoPlayer* p = handle.get()) {
    r.coinsSpent = p->coinsSpent;
    r.hires = p->hires;
    r.grenades = p->grenades;
    r.flames = p->flames;
    r.boosts = p->boosts;
  }
  r.coinsEarned = Wallet::Coins() - coinsBefore + r.coinsSpent;
  const double stopAt = std::min(o.lingerUntil, platform::Time::realtimeAsDouble() + 60);
  while (platform::Time::realtimeAsDouble() < stopAt) {
    engine.Step(kFrame);
    if (o.afterFrame) o.afterFrame();
  }
  return r;
}

}  // namespace game
