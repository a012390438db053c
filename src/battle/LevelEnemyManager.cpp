/*
 * Turns the level's wave list into enemies on the field. Preparation copies the waves, counts the
 * planned enemies and checks the data; the battle-start event then launches a routine that walks
 * the waves, their groups and each group's passes, and hands every enemy it makes to the alive
 * list, the sound and the HUD. The same routine finally polls that list until nothing in it is
 * active, then declares the victory. A data error keeps the routine from starting.
 */
#include "battle/LevelEnemyManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "audio/SoundManager.h"
#include "battle/GameLevelSetup.h"
#include "battle/GameManager.h"
#include "battle/MenuManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {
// A boss is the enemy that dies with a boss's roar.
bool IsBoss(const platform::GameObject* enemy) {
  // The match is a case-sensitive search anywhere in the name of a death sound, and one matching
  // clip is enough. A null object or one without an Enemy component counts as no boss.
  const Enemy* e = enemy ? enemy->GetComponent<Enemy>() : nullptr;
  if (!e) return false;
  for (const platform::AudioClipRef& clip : e->soundDie)
    if (clip && clip->name().find("DieBoss") != std::string::npos) return true;
  return false;
}
}  // namespace

using platform::Random;

void LevelEnemyManager::Awake() { instance_ = this; }

void LevelEnemyManager::Start() { Prepare(); }

void LevelEnemyManager::Prepare() {
  prepared_ = true;
  dataError_.clear();
  // Without a setup object the waves already held in EnemyWaves are kept and used. With one that
  // has no list for the level they are cleared, so leftovers are neither counted nor run.
  if (GameLevelSetup* setup = GameLevelSetup::Instance()) {
    if (const std::vector<EnemyWave>* waves = setup->GetLevelWave()) {
      EnemyWaves = *waves;
    } else {
      EnemyWaves.clear();
      dataError_ = fmt::format("level {} has no wave list", GlobalValue::levelPlaying);
    }
  }
  int64_t total = 0;  // wide: scene data built in code is not bounded like the data files
  // One factor is widened before the multiplication, so the product cannot overflow an int. A
  // group of 3 passes with 2 enemies each and one of 1 pass with 4 give 3 * 2 + 1 * 4 = 10.
  for (const EnemyWave& wave : EnemyWaves)
    for (const EnemySpawn& group : wave.enemySpawns)
      total += static_cast<int64_t>(group.numberWaves) * group.spawmAmountEnemyTogether;
  totalEnemy = static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  currentSpawn = 0;
  // A missing wave list is already the answer; checking the emptied waves would find nothing and
  // wipe that message.
  if (dataError_.empty()) dataError_ = CheckWaves();
  if (!dataError_.empty())
    platform::Log::Errorf("LevelEnemyManager: {}; this battle spawns nothing and cannot be won", dataError_);
}

// Returns the first problem in wave order, with wave and group counted from 1. SpawnEnemyCo
// indexes kinds and points without testing them again, so a new way of picking either needs its
// limit checked here.
std::string LevelEnemyManager::CheckWaves() const {
  const int points = static_cast<int>(spawnPositions.size());
  for (size_t w = 0; w < EnemyWaves.size(); ++w) {
    const auto& groups = EnemyWaves[w].enemySpawns;
    for (size_t g = 0; g < groups.size(); ++g) {
      const EnemySpawn& group = groups[g];
      // Such a group may lack kinds or points because none is ever drawn for it. Its pauses still
      // run: 3 passes of 0 enemies wait delayOnBegin once and waveRate three times.
      if (group.numberWaves <= 0 || group.spawmAmountEnemyTogether <= 0) continue;  // spawns nothing: only pauses
      const auto where = [&] {
        return fmt::format("level {}, wave {}, group {}", GlobalValue::levelPlaying, w + 1, g + 1);
      };
      if (group.enemy.empty()) return where() + ": the group has no enemy kinds";
      for (const platform::Template* kind : group.enemy)
        if (!kind) return where() + ": an enemy kind of the group has no template";
      if (points == 0) return where() + ": the battle scene has no spawn point";
      // Each enemy of a pass uses up a point. With 4 enemies and 3 points, the fourth draw would
      // index an empty list.
      if (group.spawmAmountEnemyTogether > points)
        return where() + fmt::format(": {} enemies per pass but only {} spawn points",
                                     group.spawmAmountEnemyTogether, points);
      // This holds only for the moment of the check; CreateEnemy handles a point that disappears
      // later.
      for (const auto& p : spawnPositions)
        if (!p) return where() + ": a spawn point no longer exists";
    }
  }
  return {};
}

// Destroyed enemies leave empty handles and switched-off ones are inactive, so both count as gone
// and the list needs no removal.
bool LevelEnemyManager::isEnemyAlive() const {
  for (const auto& e : listEnemySpawned)
    if (platform::GameObject* go = e.get(); go && go->activeInHierarchy()) return true;
  return false;
}

void LevelEnemyManager::IPlay() {
  if (!prepared_) Prepare();  // a battle started in the spawner's first frame
  if (!dataError_.empty()) return;
  StartCoroutine(SpawnEnemyCo());
}

// The copy becomes a child of this object, at the point's x and y with z set to 0, and is handed
// back switched off. The caller decides when to activate it, then calls Spawned.
platform::GameObject* LevelEnemyManager::CreateEnemy(const platform::Template* kind, platform::Transform* point) {
  if (!point) return nullptr;  // the point went away mid-battle; that enemy is skipped
  platform::Vector3 at = point->position();
  platform::GameObject* go = platform::Instantiate(kind, {at.x, at.y, 0}, 0, transform());
  if (go) go->SetActive(false);
  return go;
}

void LevelEnemyManager::Spawned(platform::GameObject* enemy) {
  listEnemySpawned.emplace_back(enemy);
  if (IsBoss(enemy)) SoundManager::BossEntered();
  ++currentSpawn;
  if (MenuManager* menu = MenuManager::Instance())
    menu->UpdateEnemyWavePercent(static_cast<float>(currentSpawn), static_cast<float>(totalEnemy));
}

platform::Routine LevelEnemyManager::SpawnEnemyCo() {
  // The free points of a pass belong to this routine: a second battle start
  // runs another routine beside it, and a shared list would be emptied under it.
  std::vector<platform::Handle<platform::Transform>> working;
  int waveIndex = 0;
  for (const EnemyWave& wave : EnemyWaves) {
    co_await platform::WaitForSeconds(wave.wait);
    // Waves are numbered from 0 here: three waves report 0, 1 and 2, each with the total 3.
    SoundManager::WaveStarted(waveIndex++, static_cast<int>(EnemyWaves.size()));
    for (const EnemySpawn& group : wave.enemySpawns) {
      co_await platform::WaitForSeconds(group.delayOnBegin);
      const int kinds = static_cast<int>(group.enemy.size());
      for (int pass = 0; pass < group.numberWaves; ++pass) {
        if (group.spawmAmountEnemyTogether == 1) {
          const int kind = Random::Range(0, kinds);
          const int point = Random::Range(0, static_cast<int>(spawnPositions.size()));
          platform::GameObject* enemy = CreateEnemy(group.enemy[static_cast<size_t>(kind)],
                                                    spawnPositions[static_cast<size_t>(point)].get());
          // The object may be destroyed during the wait, so it is held by a handle and tested
          // again afterwards; a raw pointer could dangle. A copy that was never made fails the
          // same test.
          platform::Handle<platform::GameObject> copy = enemy;
          co_await platform::WaitForSeconds(kActivationDelay);
          if (copy) {
            copy->SetActive(true);
            Spawned(copy.get());
          }
        } else {
          // Refilled for every pass and drawn from without putting back, so no point entry serves
          // twice in one pass: 3 enemies over 5 points draw from 5, then 4, then 3.
          working.assign(spawnPositions.begin(), spawnPositions.end());
          for (int k = 0; k < group.spawmAmountEnemyTogether; ++k) {
            const int point = Random::Range(0, static_cast<int>(working.size()));
            const int kind = Random::Range(0, kinds);
            platform::GameObject* enemy =
                CreateEnemy(group.enemy[static_cast<size_t>(kind)], working[static_cast<size_t>(point)].get());
            if (enemy) {
              enemy->SetActive(true);
              Spawned(enemy);
            }
            working.erase(working.begin() + point);
            co_await platform::WaitForSeconds(Random::Range(0.1f, 0.2f));
          }
        }
        // The pause varies by a tenth either way: a waveRate of 2 waits about 1.8 to 2.2 seconds.
        // It also follows the last pass of a group.
        co_await platform::WaitForSeconds(group.waveRate * Random::Range(0.9f, 1.1f));
      }
    }
  }
  while (isEnemyAlive()) co_await platform::WaitForSeconds(kAliveCheck);
  // IGameOver stops this routine, so a loss announced during this wait keeps Victory from being
  // called.
  co_await platform::WaitForSeconds(kVictoryDelay);
  if (GameManager* gm = GameManager::Instance()) gm->Victory();
}

}  // namespace game
