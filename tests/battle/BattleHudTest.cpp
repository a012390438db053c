// The battle's start and its HUD: hidden for a second, then shown as the battle
// starts; health, waves and coins on the bars and labels.
#include <gtest/gtest.h>

#include "platform/core/TimeScale.h"
#include "GameTest.h"
#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "battle/MenuManager.h"
#include "battle/UI_UI.h"
#include "localisation/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;
using game::MenuManager;
using game::UI_UI;
using platform::GameObject;

// Builds a bare battle scene from code, steps simulated time and reads the results off the widgets
// and the controller. BuildBattle has to run before a test touches gm, menu or hudControl, which
// are null until then. The level, language and sound switches are global, so tests set them before
// the build and the menu starts with them. Where a test needs a second scene it calls Restart
// first and then builds again, which points the three fields at the new objects.
class BattleHudTest : public game_test::GameTest {
 protected:
  // The battle scene's controller, sound service and menu with its HUD.
  void BuildBattle() {
    auto* sound = GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    sound->musicsGame = Clip("Battle", 20);
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Children and links are made inside the builder, so they are in place when the menu's
    // creation step runs. Nothing here hands the HUD component to the menu; the menu looks it up
    // itself, and uiControl is already set when the build returns.
    menu = platform::CreateBuilt("Menu", [this](GameObject& root) {
      auto* m = root.AddComponent<MenuManager>();
      GameObject* hud = GameObject::Create("UI", root.transform());
      GameObject* bars = GameObject::Create("Bars", hud->transform());
      bars->SetActive(false);  // found even when it starts hidden
      hudControl = bars->AddComponent<UI_UI>();
      hudControl->healthSlider = GameObject::Create("Health", bars->transform())->AddComponent<platform::Slider>();
      hudControl->health = GameObject::Create("HealthText", bars->transform())->AddComponent<platform::Text>();
      hudControl->enemyWavePercentSlider =
          GameObject::Create("Waves", bars->transform())->AddComponent<platform::Slider>();
      hudControl->coinTxt = GameObject::Create("Coins", bars->transform())->AddComponent<platform::Text>();
      hudControl->levelName = GameObject::Create("LevelName", bars->transform())->AddComponent<platform::Text>();
      m->UI = hud;
      m->VictotyUI = GameObject::Create("Victory", root.transform());
      m->FailUI = GameObject::Create("Fail", root.transform());
      m->tapOnScreenTutorial = GameObject::Create("TapHint", root.transform());
      m->levelTxt = GameObject::Create("Level", root.transform())->AddComponent<platform::Text>();
      m->coins = GameObject::Create("MenuCoins", root.transform())->AddComponent<platform::Text>();
      m->soundImage = GameObject::Create("SoundButton", root.transform())->AddComponent<platform::Image>();
      m->musicImage = GameObject::Create("MusicButton", root.transform())->AddComponent<platform::Image>();
      m->soundImageOn = "ui/sound_on";
      m->soundImageOff = "ui/sound_off";
      m->musicImageOn = "ui/music_on";
      m->musicImageOff = "ui/music_off";
    })->GetComponent<MenuManager>();
  }
  GameManager* gm = nullptr;
  MenuManager* menu = nullptr;
  UI_UI* hudControl = nullptr;
};

// The clock runs from the build: at about 0.9 s the state is still Menu, at about 1.05 s the
// battle is Playing. The tap hint is still up near 5.85 s and gone by 6.15 s, so it lasts about
// five seconds into the battle.
TEST_F(BattleHudTest, HudAppearsAndTheBattleStartsAfterOneSecond) {
  BuildBattle();
  EXPECT_EQ(MenuManager::Instance(), menu);
  EXPECT_EQ(menu->uiControl.get(), hudControl);
  EXPECT_FALSE(menu->VictotyUI->activeSelf());
  EXPECT_FALSE(menu->FailUI->activeSelf());
  EXPECT_TRUE(menu->tapOnScreenTutorial->activeSelf());
  Frame();
  EXPECT_FALSE(menu->UI->activeSelf());
  Run(0.9f);
  EXPECT_EQ(gm->State(), GameState::Menu);  // nothing acts in the first second
  Run(0.15f);
  EXPECT_TRUE(menu->UI->activeSelf());
  EXPECT_EQ(gm->State(), GameState::Playing);
  Run(4.8f);
  EXPECT_TRUE(menu->tapOnScreenTutorial->activeSelf());
  Run(0.3f);
  EXPECT_FALSE(menu->tapOnScreenTutorial->activeSelf());
}

TEST_F(BattleHudTest, ToggledOffSoundsStartSilentWithTheirOffPictures) {
  struct Case {
    bool sound, music;
  };
  for (Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
    // The switches are set after the restart and before the build, so that each case's new menu
    // starts with its own pair.
    Restart(false);
    GlobalValue::isSound = c.sound;
    GlobalValue::isMusic = c.music;
    BuildBattle();
    // Full volume is set by hand before the first frame, so a reading of 0 afterwards shows that
    // starting up silenced the sound.
    game::SoundManager::SoundVolume(1);
    Frame();
    EXPECT_EQ(menu->soundImage->sprite, c.sound ? "ui/sound_on" : "ui/sound_off");
    EXPECT_EQ(menu->musicImage->sprite, c.music ? "ui/music_on" : "ui/music_off");
    EXPECT_FLOAT_EQ(game::SoundManager::SoundVolume(), c.sound ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(game::SoundManager::MusicVolume(), c.music ? 0.5f : 0.0f);
  }
}

TEST_F(BattleHudTest, LevelLabelsInBothLanguages) {
  GlobalValue::levelPlaying = 3;
  BuildBattle();
  Frame();
  EXPECT_EQ(menu->levelTxt->text, "Level 3");
  EXPECT_EQ(hudControl->levelName->text, "");  // its object starts hidden: not started yet
  Restart(false);
  game::LanguageManager::mLanguage = game::Language::Chinese;
  GlobalValue::levelPlaying = 12;
  BuildBattle();
  hudControl->gameObject()->SetActive(true);
  Run(1.1f);  // the HUD shows after its first second
  EXPECT_EQ(menu->levelTxt->text, "关卡 12");
  // This label keeps its English form in Chinese too; only the menu's own level label is
  // translated.
  EXPECT_EQ(hudControl->levelName->text, "Level 12");
}

class HudBarsTest : public BattleHudTest {
 protected:
  // The bars object was built hidden, so it is switched on by hand before time runs. Its parent
  // comes back only after the first second, and the tests need both active.
  void SetUp() override {
    BattleHudTest::SetUp();
    BuildBattle();
    hudControl->gameObject()->SetActive(true);
    Run(1.1f);  // the HUD shows after its first second
  }
};

TEST_F(HudBarsTest, HealthShowsWholePointsAndATarget) {
  struct Case {
    float current, max;
    const char* text;
    float target;
  };
  // Labels drop the fraction toward zero: -5.5 reads -5, not -6, and -0.4 reads 0 without a minus
  // sign. The target is current over max held between 0 and 1, so 37.6 of 100 gives 0.376, 150 of
  // 100 gives 1, and a max of 0 gives 0.
  const Case cases[] = {{37.6f, 100, "37/100", 0.376f},
                        {-5.5f, 100, "-5/100", 0},
                        {150, 100, "150/100", 1},
                        {0, 0, "0/0", 0},
                        {-0.4f, 80.9f, "0/80", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    menu->UpdateHealthbar(c.current, c.max);
    EXPECT_EQ(hudControl->health->text, c.text);
    EXPECT_NEAR(hudControl->healthValue, c.target, 1e-6f);
  }
}

// Both bars head for a quarter from opposite ends: health falls from 1 to 25/100, waves rise from
// 0 to 3/12. The target fields change at once, while the sliders need frames to follow.
TEST_F(HudBarsTest, BarsStartFullAndEmptyThenGlide) {
  EXPECT_FLOAT_EQ(hudControl->healthSlider->value(), 1);
  EXPECT_FLOAT_EQ(hudControl->enemyWavePercentSlider->value(), 0);
  menu->UpdateHealthbar(25, 100);
  menu->UpdateEnemyWavePercent(3, 12);
  EXPECT_FLOAT_EQ(hudControl->enemyWaveValue, 0.25f);
  Frame();
  const float afterOne = hudControl->healthSlider->value();
  EXPECT_LT(afterOne, 1);
  EXPECT_GT(afterOne, 0.25f);  // glides, does not jump
  Run(4);
  EXPECT_NEAR(hudControl->healthSlider->value(), 0.25f, 0.01f);
  EXPECT_NEAR(hudControl->enemyWavePercentSlider->value(), 0.25f, 0.01f);
  // Bars stand still while the game is paused.
  menu->UpdateHealthbar(100, 100);
  // The target is already back at 1 and no frame has run since, so a slider still at 0.25 after
  // this shows that gliding depends on scaled time.
  platform::TimeScale::SetRunning(0);
  Run(1);
  EXPECT_NEAR(hudControl->healthSlider->value(), 0.25f, 0.01f);
}

// The label reacts to the wallet's change itself, without a frame in between, and a change in
// another currency leaves it alone. The menu's separate coin label is brought up to date by
// ChangeCoins.
TEST_F(HudBarsTest, CoinLabelFollowsTheWalletWhileShown) {
  Frame();
  EXPECT_EQ(hudControl->coinTxt->text, "0");
  game::Wallet::Earn(game::Currency::Coins, 340);  // a pickup
  EXPECT_EQ(hudControl->coinTxt->text, "340") << "at once, not at the next frame";
  game::Wallet::Earn(game::Currency::Brawns, 5);
  EXPECT_EQ(hudControl->coinTxt->text, "340");
  menu->ChangeCoins();
  EXPECT_EQ(menu->coins->text, "340");
  // Hidden, it stops listening; shown again, it catches up.
  hudControl->gameObject()->SetActive(false);
  // Spent while the label is hidden: it keeps 340, then shows 340 - 40 = 300 as soon as it is
  // active again, before any frame.
  game::Wallet::Spend(game::Currency::Coins, 40);
  EXPECT_EQ(hudControl->coinTxt->text, "340");
  hudControl->gameObject()->SetActive(true);
  EXPECT_EQ(hudControl->coinTxt->text, "300");
}

}  // namespace
