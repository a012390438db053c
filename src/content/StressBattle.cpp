#include "content/StressBattle.h"

#include <chrono>
#include <string>
#include <vector>

#include "arsenal/FlameFireZone.h"
#include "arsenal/SoldierController.h"
#include "battle/GameManager.h"
#include "battle/LevelEnemyManager.h"
#include "common/SceneNames.h"
#include "content/ArsenalTemplates.h"
#include "content/BattleScene.h"
#include "content/Content.h"
#include "enemies/Projectile.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartEnemyGrounded.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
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

bool Started() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->State() == GameState::Playing;
}

}  // namespace

bool StressBattle::Setup(platform::Engine& engine) {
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
  for (int i = 0; i < kEnemies; ++i) {
    const int column = i % 20, row = i / 20;
    const platform::Vector3 at{-9.5f + static_cast<float>(column), 2.2f - 0.38f * static_cast<float>(row), 0};
    platform::GameObject* go = platform::Instantiate(kinds[static_cast<size_t>(i) % kinds.size()], at, 0,
                                                     spawner->transform());
    if (auto* e = go->GetComponent<SmartEnemyGrounded>()) {
      e->health = 100000000;  // never dies: the crowd stays the same size
      e->walkSpeed = 0.05f;
    }
    spawner->listEnemySpawned.emplace_back(go);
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
  return r;
}

StressResult StressBattle::Run(platform::Engine& engine, int frames) {
  if (!Setup(engine)) return {};
  for (int i = 0; i < 60; ++i) engine.Step(kFrame);  // pools, texts and routine frames warm up
  using Clock = std::chrono::steady_clock;
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    engine.Step(kFrame);
    total += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  StressResult r = Count();
  r.meanFrameMicroseconds = frames > 0 ? total / frames : 0;
  return r;
}

}  // namespace game
