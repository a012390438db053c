// The battle's menus: the victory stars and buttons, the failure screen, pause,
// the sound toggles, the loads with their progress, auto-aim, and the black fade.
#include <gtest/gtest.h>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "audio/BKMusic.h"
#include "battle/BlackScreenUI.h"
#include "battle/GameLevelSetup.h"
#include "battle/LevelWave.h"
#include "battle/MenuManager.h"
#include "battle/Menu_Victory.h"
#include "battle/TheFortrest.h"
#include "panels/NotEnoughCoins.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/GlobalValue.h"

namespace {

using game::GlobalValue;
using game::MenuManager;
using platform::GameObject;
using platform::Time;

// Plays the battle's end, pause, toggles and scene loads against a menu built from code, checking
// screens, sounds and messages to the host at set moments. Build creates the menu and the fortress
// and runs past the first second, so a test begins in a running battle. Level data, when a test
// wants it, is made with Levels before Build, while the fortress's health is set after Build and
// before the win. The controller, sound service and host come from the base fixture.
class BattleMenusTest : public arsenal_test::ArsenalTest {
 protected:
  // The load time is a static setting that outlives a test, and one test here raises it to 1 s, so
  // it is put back for those that follow.
  void TearDown() override {
    platform::SceneManager::SetBackgroundLoadSeconds(0.5f);
    ArsenalTest::TearDown();
  }
  // The battle menu with its screens, a fortress of 100 and the sounds the
  // sequences play; the battle starts a second later.
  void Build() {
    // The inherited controller is put back to Menu, so that finding it in Playing at the end of
    // Build proves the menu started the battle.
    gm->State(game::GameState::Menu);
    sounds->soundFail = Clip("Fail");
    sounds->soundScreams = {Clip("Scream")};
    sounds->soundPause = Clip("Pause");
    sounds->soundClick = Clip("Click");
    sounds->soundStar1 = Clip("Star1");
    sounds->soundStar2 = Clip("Star2");
    sounds->soundStar3 = Clip("Star3");
    sounds->soundVictoryPanel = Clip("VictoryPanel");
    sounds->musicsGame = Clip("Battle", 20);
    fortress = GameObject::Create("Fortress")->AddComponent<game::TheFortrest>();
    fortress->maxHealth = 100;
    menu = platform::CreateBuilt("Menu", [this](GameObject& root) {
             auto* m = root.AddComponent<MenuManager>();
             // Creates a named child of the given parent, or of the menu's root when none is
             // given. It holds root by reference, so it is good only inside this builder.
             auto child = [&root](const char* name, GameObject* parent = nullptr) {
               return GameObject::Create(name, parent ? parent->transform() : root.transform());
             };
             m->UI = child("UI");
             GameObject* victory = child("Victory");
             m->VictotyUI = victory;
             stars = victory->AddComponent<game::Menu_Victory>();
             stars->Menu = child("Buttons", victory);
             stars->Restart = child("Restart", victory);
             stars->Next = child("Next", victory);
             stars->Star1 = child("Star1", victory);
             stars->Star2 = child("Star2", victory);
             stars->Star3 = child("Star3", victory);
             m->FailUI = child("Fail");
             m->PauseUI = child("Pause");
             m->LoadingUI = child("Loading");
             m->slider = child("Progress", m->LoadingUI.get())->AddComponent<platform::Slider>();
             m->progressText = child("Percent", m->LoadingUI.get())->AddComponent<platform::Text>();
             m->soundImage = child("SoundButton")->AddComponent<platform::Image>();
             m->musicImage = child("MusicButton")->AddComponent<platform::Image>();
             m->soundImageOn = "ui/sound_on";
             m->soundImageOff = "ui/sound_off";
             m->musicImageOn = "ui/music_on";
             m->musicImageOff = "ui/music_off";
           })->GetComponent<MenuManager>();
    Run(1.1f);
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
    // failed but runs on.
    ASSERT_EQ(gm->State(), game::GameState::Playing);
  }
  // Adds level data holding the given number of empty waves. Only their number matters here: it
  // decides whether a level follows the one being played.
  void Levels(int count) {
    platform::CreateBuilt("Levels", [count](GameObject& root) {
      auto* setup = root.AddComponent<game::GameLevelSetup>();
      for (int l = 0; l < count; ++l)
        setup->levelWaves.emplace_back(
            GameObject::Create("Level", root.transform())->AddComponent<game::LevelWave>());
    });
  }
  int StarsShown() const {
    return (stars->Star1->activeSelf() ? 1 : 0) + (stars->Star2->activeSelf() ? 1 : 0) +
           (stars->Star3->activeSelf() ? 1 : 0);
  }
  // Counts the host messages whose name and text both match, so a test can require exactly one and
  // catch a repeated send.
  size_t Sent(std::string_view name, std::string_view text) const {
    size_t n = 0;
    for (auto& m : host->sent())
      if (m.name == name && m.text == text) ++n;
    return n;
  }

  game::TheFortrest* fortress = nullptr;
  MenuManager* menu = nullptr;
  game::Menu_Victory* stars = nullptr;
};

struct StarCase {
  float health;  // of 100 left
  int stars;
  int level, levels;  // levels 0: no level data in the scene
  // Whether the Next button is expected: yes for level 1 or 2 of 3, no for the last level or when
  // the scene has no level data.
  bool next;
};
class VictoryStarsTest : public BattleMenusTest, public testing::WithParamInterface<StarCase> {};

// The victory screen opens 1.5 s after the win, which the checks at 1.45 s and 1.55 s bracket. The
// rating is stored and the stars are all out before the buttons appear.
TEST_P(VictoryStarsTest, StarsComeEverySixTenthsThenTheButtons) {
  const StarCase c = GetParam();
  GlobalValue::levelPlaying = c.level;
  if (c.levels) Levels(c.levels);
  Build();
  fortress->currentHealth = c.health;
  gm->Victory();
  EXPECT_FALSE(menu->UI->activeSelf());
  EXPECT_EQ(Sent("TestADShowNative", "103"), 1u);
  Run(1.45f);
  EXPECT_FALSE(menu->VictotyUI->activeSelf());
  Run(0.1f);
  ASSERT_TRUE(menu->VictotyUI->activeSelf());
  EXPECT_FALSE(stars->Menu->activeSelf());
  // Each star takes 0.6 s and the buttons come 0.5 s after the last, so three stars need 1.8 + 0.5
  // = 2.3 s. The checks fall just before and just after that mark, allowing for the screen having
  // opened up to 0.1 s ago.
  const float sequence = 0.6f * static_cast<float>(c.stars) + 0.5f;
  Run(sequence - 0.1f);
  EXPECT_EQ(StarsShown(), c.stars);
  EXPECT_FALSE(stars->Menu->activeSelf());
  EXPECT_EQ(GlobalValue::LevelStar(c.level), c.stars);
  EXPECT_EQ(gm->levelStarGot, c.stars);
  Run(0.2f);
  EXPECT_TRUE(stars->Menu->activeSelf());
  EXPECT_FALSE(stars->Restart->activeSelf());
  EXPECT_EQ(stars->Next->activeSelf(), c.next);
  EXPECT_EQ(Plays("Sounds/Star" + std::to_string(c.stars)), 1u);
  EXPECT_EQ(Plays("Sounds/VictoryPanel"), 1u);
}

// The cases sit on both sides of each limit: 81 earns three stars but 80 two, 51 earns two but 50
// one. Health must therefore be above the limit, not equal to it.
INSTANTIATE_TEST_SUITE_P(Health, VictoryStarsTest,
                         testing::Values(StarCase{81, 3, 1, 3, true}, StarCase{80, 2, 3, 3, false},
                                         StarCase{51, 2, 2, 3, true}, StarCase{50, 1, 2, 0, false}));

// The rating is fixed when Victory is called: 90 of 100 gives three stars, stored before any time
// passes. Neither the health lost later nor a late GameOver may change the stars, the stored value
// or the Success state.
TEST_F(BattleMenusTest, TheStarsAreThoseOfTheWinAndStoredAtOnce) {
  GlobalValue::levelPlaying = 2;
  Build();
  fortress->currentHealth = 90;
  gm->Victory();
  EXPECT_EQ(GlobalValue::LevelStar(2), 3) << "a player who leaves during the star sequence keeps them";
  // A missile still in flight fells the fortress after the win.
  fortress->currentHealth = -5;
  fortress->gameObject()->SetActive(false);
  gm->GameOver();
  // The 1.5 s wait, three stars of 0.6 s and 0.6 s more make 3.9 s, a little past the 3.8 s at
  // which the buttons appear.
  Run(1.5f + 3 * 0.6f + 0.6f);
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_TRUE(stars->Menu->activeSelf());
  EXPECT_EQ(GlobalValue::LevelStar(2), 3);
  EXPECT_EQ(gm->levelStarGot, 3);
  EXPECT_EQ(gm->State(), game::GameState::Success);
}

// The HUD goes, the failure sound plays and the host is told at once. The screen and the scream
// wait two seconds together: neither has come at 1.9 s, both have at 2.1 s.
TEST_F(BattleMenusTest, ALostBattleShowsTheFailureScreenTwoSecondsLater) {
  Build();
  gm->GameOver();
  EXPECT_FALSE(menu->UI->activeSelf());
  EXPECT_EQ(Plays("Sounds/Fail"), 1u);
  EXPECT_EQ(Sent("TestADShowNative", "104"), 1u);
  Run(1.9f);
  EXPECT_FALSE(menu->FailUI->activeSelf());
  EXPECT_EQ(Plays("Sounds/Scream"), 0u);
  Run(0.2f);
  EXPECT_TRUE(menu->FailUI->activeSelf());
  EXPECT_EQ(Plays("Sounds/Scream"), 1u);
  EXPECT_FALSE(menu->VictotyUI->activeSelf());
}

TEST_F(BattleMenusTest, PausingTwiceGivesBackTheTimeScaleOfBefore) {
  Build();
  // Half speed instead of 1, so that the second press has to restore the scale saved by the first
  // and not simply set normal speed.
  platform::TimeScale::SetRunning(0.5f);
  menu->Pause();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(menu->PauseUI->activeSelf());
  EXPECT_FALSE(menu->UI->activeSelf());
  EXPECT_TRUE(sounds->musicAudio->mute);
  EXPECT_EQ(Sent("TestADInterstitial", ""), 1u);
  Run(1);
  menu->Pause();
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FALSE(menu->PauseUI->activeSelf());
  EXPECT_TRUE(menu->UI->activeSelf());
  EXPECT_FALSE(sounds->musicAudio->mute);
  EXPECT_EQ(AdMoments("108"), 1u);
  EXPECT_EQ(Plays("Sounds/Pause"), 2u);
  EXPECT_EQ(gm->State(), game::GameState::Playing);  // pause freezes time, not the battle state
}

// Each switch is pressed twice, and its flag, picture and volume have to move together. Sound
// returns to 1, but music returns to the battle music's own volume.
TEST_F(BattleMenusTest, TheTogglesSwitchSoundAndMusicOffAndOnAgain) {
  Build();
  menu->TurnSound();
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_EQ(menu->soundImage->sprite, "ui/sound_off");
  EXPECT_EQ(game::SoundManager::SoundVolume(), 0);
  menu->TurnSound();
  EXPECT_EQ(game::SoundManager::SoundVolume(), 1);
  EXPECT_EQ(menu->soundImage->sprite, "ui/sound_on");
  menu->TurnMusic();
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_EQ(menu->musicImage->sprite, "ui/music_off");
  EXPECT_EQ(game::SoundManager::MusicVolume(), 0);
  menu->TurnMusic();
  EXPECT_EQ(game::SoundManager::MusicVolume(), sounds->musicsGameVolume);
  EXPECT_EQ(AdMoments("108"), 4u);
}

TEST_F(BattleMenusTest, TheLoadingScreenShowsTheShareOfTheLoadDone) {
  platform::SceneManager::Register("Menu", 1, [](platform::Scene&) { GameObject::Create("Home"); });
  platform::SceneManager::SetBackgroundLoadSeconds(1);
  Build();
  // With the scale at 0 no game time passes, so the load and its display have to advance on
  // unscaled time.
  platform::TimeScale::SetRunning(0);  // loaded from the pause screen
  menu->LoadHomeMenuScene();
  menu->LoadHomeMenuScene();  // a second press changes nothing
  EXPECT_EQ(Sent("ADShowNative", "106"), 1u);
  EXPECT_EQ(Plays("Sounds/Click"), 1u);
  EXPECT_TRUE(menu->LoadingUI->activeSelf());
  EXPECT_EQ(menu->progressText->text, "0%");
  Frame(0.25f);
  Frame(0.25f);
  // The figure runs one frame behind the clock: two frames of a quarter second show 25%, the third
  // shows 50%, which is 0.45 / 0.9.
  EXPECT_EQ(menu->progressText->text, "25%");
  Frame(0.25f);  // the load reports 0.45 of its 0.9
  EXPECT_EQ(menu->progressText->text, "50%");
  EXPECT_FLOAT_EQ(menu->slider->value(), 0.5f);
  // Four more frames bring the total to 1.75 s, beyond the one-second load and the lag of its
  // display, so the new scene is active.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Menu");
  EXPECT_NE(platform::FindGameObject("Home"), nullptr);
  EXPECT_EQ(Time::timeScale(), 1);  // the battle menu let time run again as it went
}

TEST_F(BattleMenusTest, NextLevelCountsOnceAndReloadsTheBattle) {
  // The battle reloads the scene that is active, so its name is kept here and registered further
  // down to make that load possible.
  const std::string battle = platform::SceneManager::ActiveSceneName();
  Build();
  GlobalValue::levelPlaying = 4;
  menu->RestarLevel();  // the battle scene cannot be loaded yet: nothing happens
  EXPECT_FALSE(menu->LoadingUI->activeSelf());
  EXPECT_FALSE(menu->loading());
  platform::SceneManager::Register(battle, 2, [](platform::Scene&) { GameObject::Create("Battle again"); });
  menu->LoadNextLevel();
  // The second press comes while the first load is running and must be ignored, otherwise the
  // level would go from 4 to 6.
  menu->LoadNextLevel();
  EXPECT_EQ(GlobalValue::levelPlaying, 5);
  EXPECT_TRUE(menu->LoadingUI->activeSelf());
  Run(1);
  EXPECT_NE(platform::FindGameObject("Battle again"), nullptr);
  EXPECT_EQ(GlobalValue::levelPlaying, 5);
}

// Neither the shoot point nor the popup is linked to the menu here; SetAutoShooting and
// showGetCoins have to reach them on their own.
TEST_F(BattleMenusTest, AutoAimAndTheCoinButton) {
  auto* point = platform::CreateBuilt("ShootPoint", [](GameObject& root) {
                  root.AddComponent<game::CrossbowShootPointBtn>();
                })->GetComponent<game::CrossbowShootPointBtn>();
  auto* popup = platform::CreateBuilt("Popup", [](GameObject& root) {
                  root.AddComponent<game::NotEnoughCoins>()->Panel = GameObject::Create("Panel", root.transform());
                })->GetComponent<game::NotEnoughCoins>();
  GameObject::Create("BKMusic")->AddComponent<game::BKMusic>();
  MakeSound("Button", 0.2);
  Build();
  // Choosing a point by hand sets it working first, so that the later false reading can be put
  // down to SetAutoShooting.
  point->SetPoint();
  Frame();
  ASSERT_TRUE(point->isWorking());
  menu->SetAutoShooting();
  Frame();
  EXPECT_FALSE(point->isWorking());
  EXPECT_EQ(Plays("Sounds/Click"), 1u);
  // The panel is still hidden after the auto-aim press, so its appearance below is due to
  // showGetCoins alone.
  EXPECT_FALSE(popup->Panel->activeSelf());
  menu->showGetCoins();
  EXPECT_TRUE(popup->Panel->activeSelf());
  EXPECT_NE(platform::FindGameObject(game::BKMusic::kTempName), nullptr);
}

// Puts the fade component on one object with the canvas group and image it drives. No reference is
// set, so it has to find both there, and the frame at the end of SetUp lets it start before a test
// uses it.
class BlackScreenTest : public arsenal_test::ArsenalTest {
 protected:
  void SetUp() override {
    ArsenalTest::SetUp();
    GameObject* go = GameObject::Create("Black");
    group = go->AddComponent<platform::CanvasGroup>();
    image = go->AddComponent<platform::Image>();
    screen = go->AddComponent<game::BlackScreenUI>();
    Frame();
  }
  platform::CanvasGroup* group = nullptr;
  platform::Image* image = nullptr;
  game::BlackScreenUI* screen = nullptr;
};

// Show sets the colour at once and raises alpha evenly from 0, so half of a one-second fade gives
// about 0.5; the tolerance covers the frame steps. Once the time is up, alpha is exactly 1 and
// does not overshoot.
TEST_F(BlackScreenTest, FadesInSmoothlyAndTheLaterFadeWins) {
  EXPECT_EQ(game::BlackScreenUI::instance(), screen);
  screen->Show(1, platform::Color::Red());
  EXPECT_EQ(image->color, platform::Color::Red());
  EXPECT_EQ(group->alpha(), 0);
  Run(0.5f);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
  Run(0.55f);
  EXPECT_EQ(group->alpha(), 1);

  // Without a colour Show falls back to black, replacing the red of the first fade. No frame runs
  // before Hide, so the alpha of 1 checked below comes from Hide taking over.
  screen->Show(1);
  screen->Hide(2);  // started later: black at once, then out over 2 s
  EXPECT_EQ(image->color, platform::Color::Black());
  EXPECT_EQ(group->alpha(), 1);
  Run(1);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
  Run(1.1f);
  EXPECT_EQ(group->alpha(), 0);
}

TEST_F(BlackScreenTest, AFadeOfNoLengthLandsAtOnce) {
  screen->Show(0);
  Frame();
  EXPECT_EQ(group->alpha(), 1);
  // A stopped clock adds no time, so elapsed time over length would be 0 over 0; the fade still
  // has to land on its end value.
  platform::TimeScale::SetRunning(0);
  screen->Hide(0);  // even in a paused frame
  Frame();
  EXPECT_EQ(group->alpha(), 0);
}

}  // namespace
