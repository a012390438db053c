// The wave spawner: its timing and random draws, spawn points, the HUD's wave
// bar, the victory once every spawned enemy is gone, and level data it refuses.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleFixture.h"
#include "battle/GameLevelSetup.h"
#include "battle/LevelEnemyManager.h"
#include "battle/MenuManager.h"
#include "battle/UI_UI.h"
#include "platform/core/Random.h"
#include "progression/GlobalValue.h"

namespace {

using game::EnemySpawn;
using game::EnemyWave;
using game::GameState;
using game::LevelEnemyManager;
using platform::GameObject;

// Runs the spawner against a real battle controller. A test describes its waves with Group, hands
// them to Spawner, and calls StartBattle, which notes the time that Since measures from. The
// spawned enemies are empty objects, so none leaves by itself: a test ends one by switching it
// off, and the spawner then has to notice. The level set-up tests further down reuse all of this.
class LevelEnemyManagerTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Every test begins in the menu state, so that the battle is started by StartGame and not by
    // the fixture.
    gm->State(GameState::Menu);
    grunt = platform::Templates::Register("Enemies/Grunt", [](GameObject&) {});
  }
  // A spawner with `points` spawn points at x = 0, 1, 2... and the given waves.
  LevelEnemyManager* Spawner(int points, std::vector<EnemyWave> waves) {
    auto* s = GameObject::Create("Spawner")->AddComponent<LevelEnemyManager>();
    for (int i = 0; i < points; ++i) {
      GameObject* p = GameObject::Create("Point", s->transform());
      // The index is also the x position, so an enemy's x tells which point it was given.
      p->transform()->SetPosition({static_cast<float>(i), 8, 0});
      s->spawnPositions.emplace_back(p->transform());
    }
    // The waves must be in place before the spawner's first frame and before StartGame, so call
    // Spawner first and StartBattle after it.
    s->EnemyWaves = std::move(waves);
    return s;
  }
  // The group yields passes times together enemies: Group(4, 3) makes 12. `rate` is the wait
  // between passes in seconds, before its random factor. The delay before the first pass keeps its
  // default, which the timing tests count as 1 second.
  EnemySpawn Group(int passes, int together, float rate = 1) {
    EnemySpawn g;
    g.enemy = {grunt};
    g.numberWaves = passes;
    g.spawmAmountEnemyTogether = together;
    g.waveRate = rate;
    return g;
  }
  // Starts the battle once the spawner has had its first frame.
  void StartBattle() {
    // The spawner needs this frame before it can hear the start. Time moves only with frames, so
    // the clock read after StartGame is the moment of the start itself.
    Frame();
    gm->StartGame();
    start = platform::Time::timeAsDouble();
  }
  double Since() const { return platform::Time::timeAsDouble() - start; }
  void KillAll(LevelEnemyManager* s) {
    for (auto& e : s->listEnemySpawned)
      if (e) e->SetActive(false);
  }

  const platform::Template* grunt = nullptr;
  double start = 0;
};

TEST_F(LevelEnemyManagerTest, ALoneEnemyAppearsAfterTheWaitTheDelayAndATenthOfASecond) {
  EnemyWave wave;  // wait 3
  wave.enemySpawns = {Group(5, 1)};
  auto* s = Spawner(4, {wave});
  StartBattle();
  EXPECT_EQ(s->totalEnemy, 5);
  std::vector<double> spawned;
  bool sawInactiveCopy = false;
  // The slowest run allowed needs about 4.1 + 4 x 1.2 = 8.9 seconds, so the limit of 12 only ends
  // the loop when the spawner has stalled.
  while (Since() < 12 && spawned.size() < 5) {
    const int before = s->currentSpawn;
    Frame();
    // The spawn points are children of the spawner too, hence the test on the name.
    for (platform::Transform* child : s->transform()->children())
      if (child->gameObject()->name == "Grunt" && !child->gameObject()->activeSelf()) sawInactiveCopy = true;
    if (s->currentSpawn != before) spawned.push_back(Since());
  }
  ASSERT_EQ(spawned.size(), 5u);
  EXPECT_TRUE(sawInactiveCopy) << "the copy waits a tenth of a second switched off";
  // Wave wait 3, group delay 1 and the tenth make 4.1 seconds. The margin is one and a half frames
  // at 60 frames a second, since a routine can only go on at a frame.
  EXPECT_NEAR(spawned[0], 3 + 1 + 0.1, 1.5 / 60);
  for (size_t i = 1; i < 5; ++i) {
    const double gap = spawned[i] - spawned[i - 1];
    EXPECT_GE(gap, 0.9 + 0.1 - 1.0 / 60) << i;  // waveRate x 0.9..1.1, then the tenth
    EXPECT_LE(gap, 1.1 + 0.1 + 1.5 / 60) << i;
  }
  for (auto& e : s->listEnemySpawned) {
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->activeSelf());
    EXPECT_EQ(e->transform()->parent(), s->transform());
    EXPECT_EQ(e->transform()->position().y, 8);
  }
}

TEST_F(LevelEnemyManagerTest, EnemiesOfOnePassTakeDifferentPoints) {
  EnemyWave wave;
  wave.wait = 0;
  wave.enemySpawns = {Group(4, 3)};
  auto* s = Spawner(3, {wave});
  StartBattle();
  Run(10);
  ASSERT_EQ(s->listEnemySpawned.size(), 12u);
  for (size_t pass = 0; pass < 4; ++pass) {
    std::set<float> xs;
    // The list keeps the order of spawning, so pass 2 holds entries 6 to 8. Three enemies on three
    // points must fill the whole set; a point used twice would leave it short.
    for (size_t k = 0; k < 3; ++k) xs.insert(s->listEnemySpawned[pass * 3 + k]->transform()->position().x);
    EXPECT_EQ(xs, (std::set<float>{0, 1, 2})) << "pass " << pass;
  }
}

TEST_F(LevelEnemyManagerTest, RandomDrawsComeInTheirOrder) {
  const platform::Template* brute = platform::Templates::Register("Enemies/Brute", [](GameObject&) {});
  EnemyWave wave;
  wave.wait = 0;
  EnemySpawn lone = Group(3, 1);
  lone.enemy = {grunt, brute};
  EnemySpawn pass = Group(2, 2);
  pass.enemy = {grunt, brute};
  wave.enemySpawns = {lone, pass};
  auto* s = Spawner(3, {wave});
  Frame();
  // The seed is set after the spawner's first frame and right before the start, so no earlier draw
  // can shift the sequence.
  platform::Random::InitState(42);
  gm->StartGame();
  Run(12);
  // Three passes of one and two passes of two: 3 + 4 = 7.
  ASSERT_EQ(s->listEnemySpawned.size(), 7u);
  // The same draws made by hand: a lone enemy draws its kind, then its point;
  // an enemy of a pass draws its point among those left, then its kind.
  platform::Random::InitState(42);
  std::vector<std::pair<std::string, float>> expected;
  const char* names[] = {"Grunt", "Brute"};
  for (int i = 0; i < 3; ++i) {
    // With whole numbers the upper bound is left out, so Range(0, 2) gives 0 or 1, an index into
    // the two names.
    const int kind = platform::Random::Range(0, 2);
    const int point = platform::Random::Range(0, 3);
    expected.emplace_back(names[kind], static_cast<float>(point));
    // The result is not needed, but the spawner draws its wait here. Leaving the call out would
    // shift every draw that follows.
    platform::Random::Range(0.9f, 1.1f);
  }
  for (int i = 0; i < 2; ++i) {
    // Each pass begins with all the points free again.
    std::vector<float> left = {0, 1, 2};
    for (int k = 0; k < 2; ++k) {
      const int point = platform::Random::Range(0, static_cast<int>(left.size()));
      const int kind = platform::Random::Range(0, 2);
      expected.emplace_back(names[kind], left[static_cast<size_t>(point)]);
      // A point taken leaves the list, so the next draw has a smaller range and its index means
      // something else: after point 1 is taken, {0, 2} remain and a draw of 1 now stands for x =
      // 2.
      left.erase(left.begin() + point);
      // The short pause inside a pass is drawn after every enemy, the last one included, and comes
      // before the wait between passes.
      platform::Random::Range(0.1f, 0.2f);
    }
    platform::Random::Range(0.9f, 1.1f);
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(s->listEnemySpawned[i]->name, expected[i].first) << i;
    EXPECT_EQ(s->listEnemySpawned[i]->transform()->position().x, expected[i].second) << i;
  }
}

TEST_F(LevelEnemyManagerTest, TheWaveBarIsFullWhenTheLastEnemySpawns) {
  auto* menuObject = platform::CreateBuilt("Menu", [](GameObject& root) {
    root.AddComponent<game::MenuManager>();
    GameObject::Create("UI", root.transform())->AddComponent<game::UI_UI>();
  });
  auto* hud = menuObject->GetComponentInChildren<game::UI_UI>();
  EnemyWave wave;
  wave.wait = 0.5f;
  wave.enemySpawns = {Group(2, 1), Group(1, 2)};
  auto* s = Spawner(2, {wave});
  Run(1.1f);  // the menu starts the battle after a second
  ASSERT_EQ(gm->State(), GameState::Playing);
  while (s->currentSpawn < s->totalEnemy) {
    // Nothing is claimed about the bar before the first spawn; from the first enemy to the third
    // it must stay below full.
    if (s->currentSpawn > 0) {
      EXPECT_LT(hud->enemyWaveValue, 1);
    }
    Frame();
  }
  EXPECT_EQ(s->totalEnemy, 4);
  EXPECT_FLOAT_EQ(hud->enemyWaveValue, 1);
  // A full bar means that all have spawned, not that the battle is won: the four enemies still
  // stand.
  EXPECT_TRUE(s->isEnemyAlive());
  EXPECT_EQ(gm->State(), GameState::Playing);
}

TEST_F(LevelEnemyManagerTest, VictoryComesHalfASecondAfterTheLastEnemyIsGone) {
  EnemyWave wave;
  wave.wait = 0;
  // With a rate of 0 only the group's delay and two tenths of a second pass, about 1.2 seconds, so
  // both enemies are out well within the 3 seconds run below.
  wave.enemySpawns = {Group(2, 1, 0)};
  auto* s = Spawner(1, {wave});
  StartBattle();
  Run(3);
  ASSERT_EQ(s->currentSpawn, 2);
  s->listEnemySpawned[0]->SetActive(false);
  // Two seconds are far more than the 0.6 a victory takes, so a state still at Playing shows that
  // one active enemy holds it back.
  Run(2);
  EXPECT_EQ(gm->State(), GameState::Playing) << "one is still there";
  s->listEnemySpawned[1]->SetActive(false);
  const double gone = platform::Time::timeAsDouble();
  while (gm->State() == GameState::Playing && platform::Time::timeAsDouble() - gone < 2) Frame();
  EXPECT_EQ(gm->State(), GameState::Success);
  const double after = platform::Time::timeAsDouble() - gone;
  EXPECT_GE(after, 0.5);
  EXPECT_LE(after, 0.6 + 1.5 / 60) << "tested every tenth of a second, then half a second";
}

TEST_F(LevelEnemyManagerTest, ALevelWithoutWavesIsWonHalfASecondAfterTheStart) {
  Spawner(1, {});
  StartBattle();
  // The two runs stand on either side of the half second: 0.45 is too early, 0.55 is late enough.
  Run(0.45f);
  EXPECT_EQ(gm->State(), GameState::Playing);
  Run(0.1f);
  EXPECT_EQ(gm->State(), GameState::Success);
}

TEST_F(LevelEnemyManagerTest, GroupsWithoutEnemiesPerPassOnlyWait) {
  EnemyWave wave;
  wave.wait = 0;
  // The first group adds 3 x 0 enemies to the total but still takes its time. Its delay and three
  // waits last 3.7 to 4.3 seconds, and the second group then needs 1.1 more. The lone enemy
  // therefore appears between 4.8 and 5.4, and the checks at 4.5 and 6 fall on either side.
  wave.enemySpawns = {Group(3, 0, 1), Group(1, 1)};
  auto* s = Spawner(1, {wave});
  StartBattle();
  EXPECT_EQ(s->totalEnemy, 1);
  Run(4.5f);  // 1 + three passes of about a second, then 1 + 0.1
  EXPECT_EQ(s->currentSpawn, 0);
  Run(1.5f);
  EXPECT_EQ(s->currentSpawn, 1);
}

TEST_F(LevelEnemyManagerTest, BrokenLevelDataSpawnsNothingAndIsNeverWon) {
  struct Case {
    const char* name;
    int points;
    EnemySpawn group;
    const char* message;
  };
  EnemySpawn noKinds = Group(1, 1);
  // An empty list of kinds and a list holding a null template are different faults, each with its
  // own message.
  noKinds.enemy.clear();
  EnemySpawn nullKind = Group(1, 1);
  nullKind.enemy = {nullptr};
  const Case cases[] = {
      {"crowd", 2, Group(1, 3), "level 1, wave 1, group 1: 3 enemies per pass but only 2 spawn points"},
      {"no kinds", 2, noKinds, "level 1, wave 1, group 1: the group has no enemy kinds"},
      {"no template", 2, nullKind, "has no template"},
      {"no points", 0, Group(1, 1), "the battle scene has no spawn point"},
  };
  for (const Case& c : cases) {
    // The second message is the same in every case, so lines left from the case before would
    // satisfy the check.
    platform::Log::ClearLines();
    EnemyWave wave;
    wave.wait = 0;
    wave.enemySpawns = {c.group};
    auto* s = Spawner(c.points, {wave});
    StartBattle();
    EXPECT_TRUE(platform::Log::Contains(c.message)) << c.name;
    EXPECT_TRUE(platform::Log::Contains("this battle spawns nothing and cannot be won")) << c.name;
    // A valid group of this shape would spawn after about 1.1 seconds, and a level without waves
    // would be won after half a second. Five seconds rule out both: refused data must not pass for
    // an empty level.
    Run(5);
    EXPECT_EQ(s->currentSpawn, 0) << c.name;
    EXPECT_EQ(gm->State(), GameState::Playing) << c.name;
    // The next case starts the battle again, and StartGame would collect this spawner as well if
    // it were still in the scene.
    platform::Destroy(s->gameObject());
    Frame();
  }
}

TEST_F(LevelEnemyManagerTest, TheEndOfTheBattleStopsTheSpawner) {
  EnemyWave wave;
  wave.wait = 0;
  wave.enemySpawns = {Group(10, 1)};
  auto* s = Spawner(1, {wave});
  StartBattle();
  Run(3);
  // Passes come about 1.2 seconds apart, so most of the ten are still ahead here, and several
  // would fall within the 5 seconds run after the game over.
  const int spawned = s->currentSpawn;
  ASSERT_GT(spawned, 0);
  gm->GameOver();
  Run(5);
  EXPECT_EQ(s->currentSpawn, spawned);
}

TEST_F(LevelEnemyManagerTest, ASecondStartRunsItsOwnRoutineBesideTheFirst) {
  // Every pass fills all three points; the routines run their passes at once,
  // each with its own list of free points.
  EnemyWave wave;
  wave.wait = 0;
  EnemySpawn group = Group(3, 3, 0.3f);
  group.delayOnBegin = 0;
  wave.enemySpawns = {group};
  auto* s = Spawner(3, {wave});
  StartBattle();
  // Without a wait or a delay the first enemy comes within a few frames. The loop stops at the
  // first one, so that the second start falls in the middle of a pass.
  for (int i = 0; i < 5 && s->currentSpawn == 0; ++i) Frame();
  ASSERT_EQ(s->currentSpawn, 1) << "the first routine is inside its first pass, one point taken";
  gm->StartGame();
  Run(8);
  // The second start lists the spawner again and tells both entries: two more routines.
  EXPECT_EQ(s->currentSpawn, 3 * 9) << "every routine spawns every enemy of its passes";
  for (auto& e : s->listEnemySpawned) {
    ASSERT_TRUE(e);
    const float x = e->transform()->position().x;
    EXPECT_TRUE(x == 0 || x == 1 || x == 2) << x;
  }
}

// ---- the level set-up ------------------------------------------------------

class GameLevelSetupTest : public LevelEnemyManagerTest {
 protected:
  // Makes one child per pair, in the order given. Each holds a single wave of lone enemies, so the
  // number of passes is also the level's enemy total, and that total tells a test which entry was
  // used.
  game::GameLevelSetup* MakeSetup(std::vector<std::pair<int, int>> levelsAndPasses) {
    return platform::CreateBuilt("Levels", [&](GameObject& go) {
             auto* setup = go.AddComponent<game::GameLevelSetup>();
             for (auto [level, passes] : levelsAndPasses) {
               auto* w = GameObject::Create("Level", go.transform())->AddComponent<game::LevelWave>();
               w->level = level;
               EnemyWave wave;
               wave.enemySpawns = {Group(passes, 1)};
               w->Waves = {wave};
               setup->levelWaves.emplace_back(w);
             }
           })->GetComponent<game::GameLevelSetup>();
  }
};

TEST_F(GameLevelSetupTest, TheSpawnerTakesTheFirstEntryOfThePlayedLevel) {
  MakeSetup({{1, 1}, {2, 4}, {2, 9}});
  game::GlobalValue::levelPlaying = 2;
  // The spawner is given no waves of its own; what it spawns has to come from the set-up.
  auto* s = Spawner(1, {});
  StartBattle();
  EXPECT_EQ(s->totalEnemy, 4) << "the first of two entries for level 2";

  auto* setup = game::GameLevelSetup::Instance();
  EXPECT_EQ(setup->getTotalLevels(), 3);
  struct Case {
    int playing;
    bool final;
    bool found;
  };
  // The final level is judged by the number of entries, not by the level numbers in them. With
  // three entries level 3 is final although none is made for it, so its wave list is null; level 4
  // is neither final nor found.
  for (Case c : {Case{1, false, true}, Case{3, true, false}, Case{4, false, false}}) {
    game::GlobalValue::levelPlaying = c.playing;
    EXPECT_EQ(setup->isFinalLevel(), c.final) << c.playing;
    EXPECT_EQ(setup->GetLevelWave() != nullptr, c.found) << c.playing;
  }
}

TEST_F(GameLevelSetupTest, APlayedLevelWithoutAWaveListIsRefused) {
  MakeSetup({{1, 1}});
  game::GlobalValue::levelPlaying = 5;
  auto* s = Spawner(1, {});
  StartBattle();
  EXPECT_TRUE(platform::Log::Contains("level 5 has no wave list"));
  // Longer than the half second after which an empty level is won, so a missing list is not
  // treated as an empty one.
  Run(2);
  EXPECT_EQ(gm->State(), GameState::Playing) << "no victory on a level that does not exist";
  EXPECT_EQ(s->currentSpawn, 0);
}

TEST_F(GameLevelSetupTest, ItSurvivesSceneLoadsAndTheNewestAnswers) {
  auto* first = MakeSetup({{1, 1}});
  LoadScene("Playing", 3, [](platform::Scene&) {});
  ASSERT_TRUE(first->alive());
  auto* second = MakeSetup({{1, 2}, {2, 2}});
  EXPECT_EQ(game::GameLevelSetup::Instance(), second);
  second->RebuildFromChildren();
  // Still 2 and not 4: the rebuild replaces the list and does not add to it.
  EXPECT_EQ(second->levelWaves.size(), 2u);
  EXPECT_EQ(second->levelWaves[1]->level, 2);
  // MakeSetup calls every child plain "Level"; the rebuild renames each after its level number.
  EXPECT_EQ(second->levelWaves[1]->gameObject()->name, "Level 2");
}

}  // namespace
