// The battle controller: its state, the listeners and the events they hear,
// what a win records, and the developer shortcuts.
#include <gtest/gtest.h>

#include <array>

#include "GameTest.h"
#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "battle/GameMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;
using platform::GameObject;
using platform::Input;
using platform::KeyCode;
using platform::Prefs;
using platform::Time;

// Counts every event it hears, slot by slot.
class CountingListener : public platform::Component, public game::IListener {
 public:
  // The indexes follow the methods below: 0 play, 1 success, 2 pause, 3 unpause, 4 game over, 5
  // respawn, 6 and 7 stop moving on and off. The tests use the bare numbers, so a new event has to
  // go at the end.
  std::array<int, 8> heard{};
  void IPlay() override { ++heard[0]; }
  void ISuccess() override { ++heard[1]; }
  void IPause() override { ++heard[2]; }
  void IUnPause() override { ++heard[3]; }
  void IGameOver() override { ++heard[4]; }
  void IOnRespawn() override { ++heard[5]; }
  void IOnStopMovingOn() override { ++heard[6]; }
  void IOnStopMovingOff() override { ++heard[7]; }
};

// Puts the controller in a scene with a sound manager and two listeners on objects of their own.
// Nothing registers the listeners here: StartGame finds them itself, so a test that never calls it
// works with an empty list.
class GameManagerTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildBattle();
  }
  void BuildBattle() {
    auto* sound = GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    sound->musicsGame = Clip("Battle", 30);
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    a = GameObject::Create("Menu")->AddComponent<CountingListener>();
    b = GameObject::Create("Spawner")->AddComponent<CountingListener>();
    // Runs one frame so that the new components are up before the test body uses them.
    Frame();
  }
  bool MusicMuted() { return game::SoundManager::Instance()->musicAudio->mute; }

  GameManager* gm = nullptr;
  CountingListener* a = nullptr;
  CountingListener* b = nullptr;
};

TEST_F(GameManagerTest, BattleStartsInMenuAndStartGameTellsEveryListener) {
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(gm->State(), GameState::Menu);
  gm->StartGame();
  EXPECT_EQ(gm->State(), GameState::Playing);
  EXPECT_EQ(a->heard[0], 1);
  EXPECT_EQ(b->heard[0], 1);
}

// Each start collects the scene's listeners again and adds them to those already held: two entries
// after the first call, four after the second. So `a` hears one play event, then two more, and the
// game over reaches it twice.
TEST_F(GameManagerTest, StartingTwiceDoublesTheListeners) {
  gm->StartGame();
  gm->StartGame();
  EXPECT_EQ(gm->listenerCount(), 4u);
  EXPECT_EQ(a->heard[0], 1 + 2);
  gm->GameOver();
  EXPECT_EQ(a->heard[4], 2);
}

TEST_F(GameManagerTest, VictoryOnceRecordsTheLevel) {
  GlobalValue::levelPlaying = 4;
  gm->StartGame();
  // Time is stopped first, so the later check for a scale of 1 passes only if Victory set it back.
  platform::TimeScale::SetRunning(0);
  gm->levelStarGot = 2;
  gm->Victory();
  EXPECT_EQ(gm->State(), GameState::Success);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(MusicMuted());
  EXPECT_EQ(a->heard[1], 1);
  EXPECT_EQ(GlobalValue::LevelPass(), 4);
  EXPECT_EQ(GlobalValue::LevelStar(4), 2);
  // A second call changes nothing: no event, no write.
  GlobalValue::LevelStar(4, 3);
  // The saved 3 differs both from the 2 recorded at the win and from the 0 held now, so a repeated
  // write of either would show.
  gm->levelStarGot = 0;
  gm->Victory();
  EXPECT_EQ(a->heard[1], 1);
  EXPECT_EQ(GlobalValue::LevelStar(4), 3);
}

// The level passed never goes down: with 5 passed, winning level 3 keeps 5 and winning level 6
// raises it to 6. The last case is a first win, from 0 to 1.
TEST_F(GameManagerTest, VictoryKeepsOrRaisesTheLevelPassed) {
  struct Case {
    int passed, played, expected;
  };
  for (Case c : {Case{5, 3, 5}, Case{5, 6, 6}, Case{0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "passed " << c.passed << ", played " << c.played);
    GlobalValue::LevelPass(c.passed);
    GlobalValue::levelPlaying = c.played;
    // The pass before left the state at Success, where Victory does nothing, so the state is put
    // back by hand.
    gm->State(GameState::Playing);
    gm->Victory();
    EXPECT_EQ(GlobalValue::LevelPass(), c.expected);
    EXPECT_EQ(GlobalValue::LevelStar(c.played), 0);  // no fortress in this scene: no stars
  }
}

TEST_F(GameManagerTest, GameOverTwiceTellsOnceButResetsEveryTime) {
  gm->StartGame();
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    // Undoes what the previous call did to time and music. Without this the second pass would find
    // the scale at 1 and the music muted already, and would prove nothing about the second call.
    platform::TimeScale::SetRunning(0);
    game::SoundManager::PauseMusic(false);
    gm->GameOver();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(MusicMuted());
    EXPECT_EQ(gm->State(), GameState::GameOver);
  }
  EXPECT_EQ(a->heard[4], 1);
  EXPECT_EQ(b->heard[4], 1);
}

// A win is final: GameOver after it changes no state and sends no event. It still sets time
// running again, but unlike a repeated GameOver it leaves the music unmuted.
TEST_F(GameManagerTest, AFortressFallingAfterTheWinLeavesItWon) {
  gm->StartGame();
  gm->Victory();
  game::SoundManager::PauseMusic(false);  // the victory screen's own music may be playing
  platform::TimeScale::SetRunning(0);
  gm->GameOver();
  EXPECT_EQ(gm->State(), GameState::Success);
  EXPECT_EQ(a->heard[4], 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(MusicMuted());
}

TEST_F(GameManagerTest, PauseAndResumeLeaveTheTimeScaleAlone) {
  gm->StartGame();
  // Half speed is neither 0 nor 1, so a pause that stopped time or a resume that set it to full
  // speed would both show in the last check.
  platform::TimeScale::SetRunning(0.5f);
  gm->Gamepause();
  EXPECT_EQ(gm->State(), GameState::Pause);
  gm->UnPause();
  EXPECT_EQ(gm->State(), GameState::Playing);
  EXPECT_EQ(a->heard[2], 1);
  EXPECT_EQ(a->heard[3], 1);
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(GameManagerTest, ListenersAddedByHandAreKeptOnceAndCanLeave) {
  auto* extra = GameObject::Create("Extra")->AddComponent<CountingListener>();
  gm->AddListener(extra);
  gm->AddListener(extra);
  // The count is 1 and not 3 because `a` and `b` join only at StartGame, which this test never
  // calls. Adding by hand checks for duplicates, where a second StartGame does not.
  EXPECT_EQ(gm->listenerCount(), 1u);
  gm->Gamepause();
  EXPECT_EQ(extra->heard[2], 1);
  gm->RemoveListener(extra);
  gm->Gamepause();
  EXPECT_EQ(extra->heard[2], 1);
}

TEST_F(GameManagerTest, ADestroyedListenerIsSkipped) {
  gm->StartGame();
  platform::Destroy(b->gameObject());
  // StartGame has already collected `b`. This frame lets the destruction finish before the next
  // event goes out.
  Frame();
  gm->GameOver();  // would call into freed memory if it were not skipped
  EXPECT_EQ(a->heard[4], 1);
}

TEST_F(GameManagerTest, InactiveComponentsAreNotCollected) {
  a->gameObject()->SetActive(false);
  gm->StartGame();
  EXPECT_EQ(a->heard[0], 0);
  EXPECT_EQ(b->heard[0], 1);
}

// ---- developer shortcuts ----------------------------------------------------

class DeveloperShortcutTest : public game_test::GameTest {
 protected:
  // Restart comes first because it replaces the engine; scenes and objects made before it would
  // belong to the old one. The battle is loaded as a registered scene so that a shortcut's reload
  // runs the builder again and is counted.
  void Battle(bool devMode) {
    Restart(devMode);
    platform::SceneManager::Register("Playing", 5, [this](platform::Scene&) {
      ++loads;
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      GameObject::Create("GameMode")->AddComponent<game::GameMode>();
    });
    platform::SceneManager::Register("Gate", 0, [this](platform::Scene&) { ++gateLoads; });
    platform::SceneManager::LoadScene(5);
    Frame();
    Frame();
    // Drops the load made just above, so the counter holds only those the shortcuts cause.
    loads = 0;
  }
  // All keys go down before the one frame, so a chord such as LeftControl and G is seen as held
  // together. The release gets a frame of its own, so that the next Press starts with no key down.
  void Press(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Input::SimulateKeyDown(k);
    Frame();
    for (KeyCode k : keys) Input::SimulateKeyUp(k);
    Frame();
  }
  int loads = 0;
  int gateLoads = 0;
};

TEST_F(DeveloperShortcutTest, WithoutTheDeveloperFlagKeysChangeNothing) {
  Battle(false);
  GlobalValue::LevelPass(3);
  game::Keys::Coins.Set(10);
  for (auto keys : {std::initializer_list<KeyCode>{KeyCode::R},
                    {KeyCode::LeftControl, KeyCode::R},
                    {KeyCode::LeftControl, KeyCode::U},
                    {KeyCode::LeftControl, KeyCode::G},
                    {KeyCode::LeftControl, KeyCode::A}})
    Press(keys);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(gateLoads, 0);
  EXPECT_EQ(GlobalValue::LevelPass(), 3);
  EXPECT_EQ(GlobalValue::SavedCoins(), 10);
}

TEST_F(DeveloperShortcutTest, DeveloperRunReloadsAndRewritesProgress) {
  Battle(true);
  Press({KeyCode::R});
  EXPECT_EQ(loads, 1);
  game::Keys::Coins.Set(10);
  Press({KeyCode::LeftControl, KeyCode::G});
  // The shortcut adds to the purse and does not replace it: 10 becomes 1000009.
  EXPECT_EQ(GlobalValue::SavedCoins(), 10 + 999999);
  Press({KeyCode::LeftControl, KeyCode::A});
  EXPECT_EQ(GlobalValue::LevelPass(), 999999);
  Press({KeyCode::LeftControl, KeyCode::R});
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  // Plain R made the first load, so a sum of 2 needs at least one more, whichever of the two
  // scenes it went to.
  EXPECT_GE(gateLoads + loads, 2);
}

// ---- the settings object ----------------------------------------------------

TEST_F(GameManagerTest, SettingsObjectIsKeptOnceAcrossScenes) {
  auto build = [](platform::Scene&) { GameObject::Create("GameMode")->AddComponent<game::GameMode>(); };
  LoadScene("Start", 1, build);
  game::GameMode* first = game::GameMode::Instance();
  ASSERT_NE(first, nullptr);
  first->showInfor = false;  // a setting of the first one
  // The builder makes a second settings object while the first is still alive. The checks below
  // want the first one kept, its changed setting included, and the newcomer gone after the extra
  // frame.
  LoadScene("Start", 1, build);  // the scene that holds it, loaded again
  Frame();
  EXPECT_EQ(game::GameMode::Instance(), first);
  EXPECT_EQ(platform::FindObjectsOfType<game::GameMode>().size(), 1u);
  EXPECT_FALSE(first->showInfor);
  EXPECT_EQ(platform::Screen::targetFrameRate(), -1);
  EXPECT_TRUE(platform::Screen::neverSleep());
}

TEST_F(GameManagerTest, FrameTimeOverlaySmoothsAndFormats) {
  auto* mode = GameObject::Create("GameMode")->AddComponent<game::GameMode>();
  // The overlay's value is smoothed and needs time to settle: 200 frames of 0.02 s are 4 seconds,
  // enough to bring it within 0.0001 of the true frame time.
  engine->RunFrames(200, 1.0f / 50);
  EXPECT_NEAR(mode->deltaTime, 0.02f, 1e-4f);
  char text[64];
  game::GameMode::FormatFrameTime(1.0f / 60, text, sizeof text);
  // A sixtieth of a second is 16.667 ms, shown with one decimal as 16.7.
  EXPECT_STREQ(text, "16.7 ms (60 fps)");
}

}  // namespace
