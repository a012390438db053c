#include "content/StressBattle.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "arsenal/CrossbowController.h"
#include "arsenal/FlameFireZone.h"
#include "arsenal/SoldierController.h"
#include "battle/GameManager.h"
#include "battle/LevelEnemyManager.h"
#include "battle/TheFortrest.h"
#include "common/SceneNames.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleField.h"
#include "content/BattleScene.h"
#include "content/Content.h"
#include "enemies/GiveCoinWhenDie.h"
#include "enemies/Projectile.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapCount.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/UISystem.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// Keeps a stress missile flying for ever: it crosses the sky above the field
// and comes back in on the other side.
class MissileLoop : public platform::Component {
 protected:
  void LateUpdate() override {
    platform::Vector3 p = transform()->position();
    if (p.x > 12) {
      p.x -= 24;
      transform()->SetPosition(p);
      if (auto* m = GetComponent<Projectile>()) m->lastPosition = {p.x, p.y};
    }
  }
};

// Asks, every frame, for the enemy nearest to each of a row of points along
// the wall within the search radius, as a crowd of soldiers choosing targets
// would.
class NearestEnemySearch : public platform::Component {
 public:
  int searches = 0;
  long found = 0;  // enemies found over the run, so the searches are not idle work

 protected:
  void Update() override {
    for (int i = 0; i < searches; ++i) {
      const float x = -7.5f + 15.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(searches);
      if (FindNearestTarget({x, -3}, StressBattle::kSearchRadius, BattleField::kEnemyMask)) ++found;
    }
  }
};

// Kills `perSecond` enemies of the crowd a second, in turn, and puts a new
// enemy of the same kind at the place each one started once the dead one has
// vanished, in the same place of the spawner's list. The fortress is mended
// every frame, so the battle goes on for as long as the run.
class CrowdTurnover : public platform::Component {
 public:
  struct Place {
    const platform::Template* kind = nullptr;
    platform::Vector3 at{};
  };
  std::vector<Place> places;  // one per enemy of the spawner's list, same index
  int perSecond = 0;

  static platform::GameObject* Make(const Place& p, platform::Transform* parent) {
    platform::GameObject* go = platform::Instantiate(p.kind, p.at, 0, parent);
    if (auto* e = go ? go->GetComponent<SmartEnemyGrounded>() : nullptr) {
      e->health = 100000000;  // only the turnover kills
      e->walkSpeed = 0.05f;
    }
    return go;
  }

 protected:
  void Update() override {
    if (BattleSceneIndex* index = BattleSceneIndex::Instance())
      if (TheFortrest* f = index->fortress.get()) f->currentHealth = f->maxHealth;
    LevelEnemyManager* spawner = LevelEnemyManager::Instance();
    if (!spawner || places.empty()) return;
    auto& list = spawner->listEnemySpawned;
    for (size_t i = 0; i < places.size() && i < list.size(); ++i)
      if (platform::GameObject* go = list[i].get(); !go || !go->activeInHierarchy())
        list[i] = Make(places[i], spawner->transform());
    due_ += static_cast<double>(perSecond) * platform::Time::deltaTime();
    for (size_t tries = 0; due_ >= 1 && tries < places.size(); ++tries) {
      next_ = (next_ + 1) % std::min(places.size(), list.size());
      if (platform::GameObject* go = list[next_].get())
        if (auto* e = go->GetComponent<SmartEnemyGrounded>(); e && !e->isDead() && go->activeInHierarchy()) {
          e->TakeDamage(static_cast<float>(e->currentHealth) + 1, {0, 0}, platform::Vector2(go->transform()->position()),
                        nullptr, BODYPART::NONE, nullptr, WEAPON_EFFECT::NORMAL);
          due_ -= 1;
        }
    }
  }

 private:
  double due_ = 0;
  size_t next_ = 0;
};

bool Started() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->State() == GameState::Playing;
}

}  // namespace

bool StressBattle::Setup(platform::Engine& engine, const StressOptions& options) {
  const int enemies = std::clamp(options.enemies, 1, kMaxEnemies);
  // Each enemy may have a strike landing and the next begun, and each soldier,
  // arrow and effect its own routines: the frame pool's size up front.
  platform::detail::ReserveRoutineFrames(static_cast<size_t>(2 * enemies + kMissiles));
  GlobalValue::levelPlaying = static_cast<int>(LoadedContent().levels.levels.size());  // every slot open
  platform::SceneManager::LoadScene(Scenes::Playing);
  for (int i = 0; i < 120 && !Started(); ++i) engine.Step(kFrame);
  LevelEnemyManager* spawner = LevelEnemyManager::Instance();
  BattleSceneIndex* index = BattleSceneIndex::Instance();
  if (!Started() || !spawner || !index) return false;
  spawner->StopAllCoroutines();  // the crowd below is the whole battle

  // The ordinary kinds, round and round; the bosses would fill the field alone.
  std::vector<const platform::Template*> kinds;
  for (const EnemyKindDef& e : LoadedContent().kinds.enemies)
    if (e.health < 1000)
      if (const platform::Template* t = platform::Templates::Find(e.path)) kinds.push_back(t);
  if (kinds.empty()) return false;
  // Twenty to a row over the same stretch of field whatever their number: a
  // larger crowd stands closer together (300 make 15 rows 0.38 apart).
  const int rows = (enemies + 19) / 20;
  const float rowGap = 0.38f * 15 / static_cast<float>(rows);
  std::vector<CrowdTurnover::Place> places;
  for (int i = 0; i < enemies; ++i) {
    const int column = i % 20, row = i / 20;
    // Too tough for the soldiers to kill: the crowd stays the same size.
    places.push_back({kinds[static_cast<size_t>(i) % kinds.size()],
                      {-9.5f + static_cast<float>(column), 2.2f - rowGap * static_cast<float>(row), 0}});
    spawner->listEnemySpawned.emplace_back(CrowdTurnover::Make(places.back(), spawner->transform()));
  }
  if (options.turnover > 0) {
    auto* turnover = platform::GameObject::Create("CrowdTurnover")->AddComponent<CrowdTurnover>();
    turnover->perSecond = std::min(options.turnover, kMaxTurnover);
    turnover->places = std::move(places);
  }

  // The strongest soldier in every slot.
  Wallet::Earn(Currency::Coins, 1000000);
  for (auto& slot : index->slots)
    if (AddAndUpgradePlayer* s = slot.get())
      for (size_t k = 0; k < s->Players.size(); ++k) s->TouchEvent();

  for (int i = 0; i < kFires; ++i) {
    platform::GameObject* fire =
        platform::Instantiate(platform::Templates::Find(Arsenal::kFireZone), {0, -1.5f + 1.8f * static_cast<float>(i), 0});
    if (auto* f = fire->GetComponent<FlameFireZone>()) f->Init(1e6f, 30);
  }

  const platform::Template* bullet = platform::Templates::Find("Bullets/EnemyArrow");
  for (int i = 0; i < kMissiles && bullet; ++i) {
    const platform::Vector3 at{-12 + 0.16f * static_cast<float>(i), 3 + 0.03f * static_cast<float>(i % 50), 0};
    platform::GameObject* go = platform::Instantiate(bullet, at);
    if (auto* p = go->GetComponent<SimpleProjectile>()) {
      // Its lifetime restarts when it is switched on.
      go->SetActive(false);
      p->timeToLive = 1e9f;
      go->SetActive(true);
      p->Initialize(nullptr, {1, 0}, {0, 0}, 6, false, 0, 0, {0, 0}, nullptr);
      go->AddComponent<MissileLoop>();
    }
  }
  // Tough enough to stand through a long run, with a health label as short as a real one.
  if (TheFortrest* f = index->fortress.get()) {
    f->maxHealth = 99999;
    f->currentHealth = 99999;
  }
  if (options.searches > 0) {
    auto* search = platform::GameObject::Create("NearestEnemySearch")->AddComponent<NearestEnemySearch>();
    search->searches = std::min(options.searches, kMaxSearches);
  }
  if (options.turnover > 0) {
    // Each killed enemy lies for its death and a second more, then its tree is
    // kept for the next one: the scene swells by a few trees of each second's kills.
    const size_t trees = static_cast<size_t>(std::min(options.turnover, kMaxTurnover)) * 8 + 16;
    engine.ReserveRoom(trees * 12, trees * 32);
    spawner->transform()->ReserveChildren(static_cast<size_t>(spawner->transform()->childCount()) + trees);
    // The coins and bars they drop and leave come from spares; as many up front
    // as a few seconds' deaths hold at once.
    for (const char* kept : {GiveCoinWhenDie::kCoinTemplate, Enemy::kHealthBarTemplate})
      if (const platform::Template* t = platform::Templates::Find(kept))
        for (size_t k = 0; k < trees; ++k)
          if (platform::GameObject* spare = platform::Instantiate(t, {0, 100, 0})) SpawnSystemHelper::Retire(t, spare);
  }
  return true;
}

StressResult StressBattle::Count() {
  StressResult r;
  if (LevelEnemyManager* spawner = LevelEnemyManager::Instance())
    for (auto& h : spawner->listEnemySpawned)
      if (platform::GameObject* go = h.get(); go && go->activeInHierarchy())
        if (auto* e = go->GetComponent<SmartEnemyGrounded>(); e && !e->isDead()) ++r.enemies;
  r.missiles = static_cast<int>(platform::FindObjectsOfType<Projectile>().size());
  r.soldiers = static_cast<int>(platform::FindObjectsOfType<SoldierController>().size());
  r.fires = static_cast<int>(platform::FindObjectsOfType<FlameFireZone>().size());
  if (auto* search = platform::FindObjectOfType<NearestEnemySearch>()) r.searches = search->searches;
  return r;
}

StressResult StressBattle::Run(platform::Engine& engine, int frames, const StressOptions& options) {
  if (!Setup(engine, options)) return {};
  for (int i = 0; i < 60; ++i) engine.Step(kFrame);  // pools, texts and routine frames warm up
  const long from = frames >= 1800 ? 600 : frames / 2;
  const long to = std::min<long>(frames, 1800);
  long long allocationsAtFrom = 0, allocationsAtTo = 0;
  std::uint64_t passesAtFrom = 0, passesAtTo = 0;
  using Clock = std::chrono::steady_clock;
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    if (i == from) {
      allocationsAtFrom = platform::HeapCount::Now().allocations;
      passesAtFrom = platform::UISystem::layoutPasses();
    }
    const auto t0 = Clock::now();
    engine.Step(kFrame);
    total += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    if (i + 1 == to) {
      allocationsAtTo = platform::HeapCount::Now().allocations;
      passesAtTo = platform::UISystem::layoutPasses();
    }
  }
  StressResult r = Count();
  r.meanFrameMicroseconds = frames > 0 ? total / frames : 0;
  r.steadyFrom = from;
  r.steadyTo = to;
  r.steadyAllocations = allocationsAtTo - allocationsAtFrom;
  r.steadyLayoutPasses = static_cast<long long>(passesAtTo - passesAtFrom);
  const platform::HeapFigures heap = platform::HeapCount::Now();
  r.peakLiveAllocations = heap.peakLiveAllocations;
  r.peakHeapMegabytes = static_cast<double>(heap.peakLiveBytes) / (1024.0 * 1024.0);
  return r;
}

}  // namespace game
