// The battle's panels as the content builds them: the top bar and the one pause
// screen, what the back key and a lost focus do in each state of a battle, the
// brawn a restart or the next level costs, and what the host hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ContentFixture.h"
#include "battle/BattlePanels.h"
#include "battle/GameLevelSetup.h"
#include "battle/GameManager.h"
#include "battle/MenuManager.h"
#include "common/SceneNames.h"
#include "content/HomeScene.h"
#include "home/BackKey.h"
#include "home/GiftPanels.h"
#include "home/NotEnoughCoins.h"
#include "home/UIManager.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/Input.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"
#include "progression/LevelManager.h"

namespace {

using game::BackKey;
using game::GameManager;
using game::GameState;
using game::MenuManager;
using game::UIManager;
using platform::SceneManager;
using platform::Time;
namespace Keys = game::Keys;

class BattlePanelsTest : public content_test::HomeTest {
 public:
  using HomeTest::RunFor;
  void SetUp() override {
    HomeTest::SetUp();
    Keys::FirstHoltValue.Set(1);  // not a first run: the home page gives no brawns
  }
  // The battle of `level`, `seconds` in, with `brawns` to spend.
  void Open(int level, int brawns, float seconds = 1.5f) {
    Keys::Brawns.Set(brawns);
    game::GlobalValue::levelPlaying = level;
    SceneManager::LoadScene(game::Scenes::Playing);
    Frame();
    RunFor(seconds);
    host->ClearSent();
  }
  static MenuManager& Menu() { return *MenuManager::Instance(); }
  static GameManager& Game() { return *GameManager::Instance(); }
  template <class P>
  static P* Open() {
    P* p = UIManager::Instance().GetPanel<P>();
    return p && !p->isHiding() ? p : nullptr;
  }
  bool Paused() const { return MenuManager::Instance() && Menu().paused() && Time::timeScale() == 0; }
  size_t Operates(std::string_view index) const {
    size_t n = 0;
    for (const auto& m : host->sent()) n += m.name == "onReqOperate" && m.text == index ? 1 : 0;
    return n;
  }
  game::PausePanel* PauseNow() {
    Menu().Pause();
    Frame();
    return Open<game::PausePanel>();
  }
};

// ---- the back key and a lost focus, state by state --------------------------------

enum class Press { Back, FocusLost };

struct StateCase {
  const char* state;
  std::function<void(BattlePanelsTest&)> arrange;
  Press press;
  bool paused;           // afterwards
  const char* scene;     // afterwards
  bool popupOpen = false;
  bool brawnDialog = false;

  friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.state; }
};

void Popup(BattlePanelsTest&) { game::NotEnoughCoins::Instance()->ShowUp(); }
bool PopupOpen() {
  game::NotEnoughCoins* p = game::NotEnoughCoins::Instance();
  return p && p->Panel && p->Panel->activeSelf();
}

class BattleStateTest : public BattlePanelsTest, public testing::WithParamInterface<StateCase> {};

TEST_P(BattleStateTest, BackAndFocusLossDoWhatTheStateCallsFor) {
  const StateCase& c = GetParam();
  Open(2, 5, 0.3f);
  c.arrange(*this);
  Frame();
  if (c.press == Press::Back)
    BackKey::Press();
  else
    platform::Input::SimulateFocusLost();
  Frame();
  if (MenuManager::Instance()->loading()) {
    EXPECT_EQ(UIManager::Instance().GetPanel<game::GamePanel>(), nullptr) << "no top bar over the loading screen";
  }
  RunFor(0.7f);  // a scene change and a panel's exit have ended
  EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
  if (std::string(c.scene) == "Playing") {
    EXPECT_EQ(Paused(), c.paused);
    EXPECT_EQ(Open<game::PausePanel>() != nullptr, c.paused) << "the pause screen shows exactly when paused";
    EXPECT_EQ(PopupOpen(), c.popupOpen);
  } else {
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(UIManager::Instance().GetPanel<game::GamePanel>(), nullptr) << "no top bar over the home page";
  }
  EXPECT_EQ(Open<game::BrawnPanel>() != nullptr, c.brawnDialog);
  EXPECT_EQ(Keys::Brawns.Get(), 5) << "neither the key nor the focus spends a brawn";
}

auto Nothing = [](BattlePanelsTest&) {};
auto Running = [](BattlePanelsTest& t) { t.RunFor(1.2f); };
auto PausedNow = [](BattlePanelsTest& t) {
  t.RunFor(1.2f);
  t.PauseNow();
};
auto WonWithButtons = [](BattlePanelsTest& t) {
  t.RunFor(1.2f);
  GameManager::Instance()->Victory();
  t.RunFor(4.5f);
  ASSERT_TRUE(MenuManager::Instance()->ResultButtonsShown());
};
auto JustWon = [](BattlePanelsTest& t) {
  t.RunFor(1.2f);
  GameManager::Instance()->Victory();
  t.RunFor(0.5f);
};
auto LostShown = [](BattlePanelsTest& t) {
  t.RunFor(1.2f);
  GameManager::Instance()->GameOver();
  t.RunFor(2.5f);
};
auto BrawnDialogOverPause = [](BattlePanelsTest& t) {
  PausedNow(t);
  UIManager::Instance().ShowPanel<game::BrawnPanel>();
};

INSTANTIATE_TEST_SUITE_P(
    States, BattleStateTest,
    testing::Values(
        StateCase{"starting: back pauses", Nothing, Press::Back, true, "Playing"},
        StateCase{"starting: focus loss pauses", Nothing, Press::FocusLost, true, "Playing"},
        StateCase{"running: back pauses", Running, Press::Back, true, "Playing"},
        StateCase{"running: focus loss pauses", Running, Press::FocusLost, true, "Playing"},
        StateCase{"paused: back resumes", PausedNow, Press::Back, false, "Playing"},
        StateCase{"paused: focus loss keeps it paused", PausedNow, Press::FocusLost, true, "Playing"},
        StateCase{"popup open: back closes it and the battle runs on",
                  [](BattlePanelsTest& test) { Running(test); Popup(test); }, Press::Back, false, "Playing", false},
        StateCase{"popup open: focus loss pauses over it",
                  [](BattlePanelsTest& test) { Running(test); Popup(test); }, Press::FocusLost, true, "Playing", true},
        StateCase{"brawn dialog over the pause: back closes the dialog only", BrawnDialogOverPause, Press::Back,
                  true, "Playing"},
        StateCase{"victory, buttons shown: back goes home", WonWithButtons, Press::Back, false, "Menu"},
        StateCase{"victory: focus loss changes nothing", WonWithButtons, Press::FocusLost, false, "Playing"},
        StateCase{"victory on its way: back does nothing", JustWon, Press::Back, false, "Playing"},
        StateCase{"failure shown: back goes home", LostShown, Press::Back, false, "Menu"},
        StateCase{"failure: focus loss changes nothing", LostShown, Press::FocusLost, false, "Playing"}),
    [](const testing::TestParamInfo<StateCase>& param) { return "Case" + std::to_string(param.index); });

// ---- the top bar ------------------------------------------------------------------

// The bar names the level being played (not the stored counter), gives back
// one pause screen however often it is pressed, goes quiet when the battle
// ends, and leaves with the battle: never over the home page.
TEST_F(BattlePanelsTest, TheTopBarBelongsToTheBattleBeingPlayed) {
  game::LevelManager::Instance().Level(9);
  Open(3, 0);
  game::GamePanel* bar = Open<game::GamePanel>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->LevelName->text, "LV3");
  EXPECT_TRUE(bar->pauseBtn->gameObject()->activeSelf());

  bar->pauseBtn->onClick.Invoke();
  Frame();
  EXPECT_TRUE(Paused());
  game::PausePanel* first = Open<game::PausePanel>();
  ASSERT_NE(first, nullptr);
  // The screen's toggles switch the battle's sound and show it as the HUD does.
  first->soundBtn->onClick.Invoke();
  EXPECT_FALSE(game::GlobalValue::isSound);
  EXPECT_EQ(first->soundIcon->sprite, Menu().soundImage->sprite);
  EXPECT_EQ(first->soundIcon->sprite, Menu().soundImageOff);
  first->soundBtn->onClick.Invoke();
  Menu().SetPaused(true);  // a second freeze changes nothing
  UIManager::Instance().ShowPanel<game::PausePanel>();
  EXPECT_EQ(Open<game::PausePanel>(), first);
  first->resumeBtn->onClick.Invoke();
  RunFor(0.6f);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);

  Game().Victory();
  EXPECT_FALSE(bar->pauseBtn->gameObject()->activeSelf()) << "nothing to pause after the win";
  Menu().Pause();
  EXPECT_FALSE(Paused());

  // The next battle gets the bar back, with its own level and its pause button.
  game::GlobalValue::levelPlaying = 4;
  SceneManager::LoadScene(game::Scenes::Playing);
  RunFor(0.2f);
  bar = Open<game::GamePanel>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->LevelName->text, "LV4");
  EXPECT_TRUE(bar->pauseBtn->gameObject()->activeSelf());

  SceneManager::LoadScene(game::Scenes::MainScene);
  RunFor(0.7f);
  EXPECT_EQ(UIManager::Instance().GetPanel<game::GamePanel>(), nullptr);
}

// ---- brawns -----------------------------------------------------------------------

// Restart from the pause screen: refused without a brawn (the brawn dialog
// opens and the battle stays paused), else one brawn for a fresh battle, and
// a second press on the way costs nothing more. Home costs nothing.
TEST_F(BattlePanelsTest, RestartCostsOneBrawnAndARefusalKeepsThePause) {
  Open(2, 0);
  game::PausePanel* pause = PauseNow();
  ASSERT_NE(pause, nullptr);
  pause->restartBtn->onClick.Invoke();
  RunFor(0.6f);
  EXPECT_NE(Open<game::BrawnPanel>(), nullptr);
  EXPECT_EQ(Open<game::PausePanel>(), pause) << "the pause screen stays";
  EXPECT_TRUE(Paused()) << "and the battle behind it stays still";
  EXPECT_EQ(Keys::Brawns.Get(), 0);

  // The dialog's video pays two brawns; the restart now goes through, once.
  UIManager::Instance().HidePanel<game::BrawnPanel>();
  Keys::Brawns.Set(2);
  const platform::Handle<GameManager> before(&Game());
  pause->Restart();
  pause->Restart();
  Frame();
  EXPECT_EQ(Keys::Brawns.Get(), 1) << "a double tap costs one brawn";
  EXPECT_FALSE(before) << "a new battle";
  EXPECT_EQ(Game().State(), GameState::Menu);
  EXPECT_EQ(Time::timeScale(), 1);
  // Paused again while the old screen is still on its way out: the same screen
  // comes back and answers.
  Menu().Pause();
  ASSERT_EQ(Open<game::PausePanel>(), pause);
  EXPECT_TRUE(Paused());
  pause->resumeBtn->onClick.Invoke();
  RunFor(0.6f);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Open<game::PausePanel>(), nullptr);
  EXPECT_EQ(Keys::Brawns.Get(), 1);
  RunFor(1);
  EXPECT_EQ(Game().State(), GameState::Playing) << "the new battle starts by itself";

  PauseNow()->GoHome();
  RunFor(0.2f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_EQ(Keys::Brawns.Get(), 1) << "home is free";
  EXPECT_EQ(Time::timeScale(), 1);
}

// The result panels: the next level's waves for a brawn (its label too, and
// the stored level follows), none past the last level; the lost panel's
// restart is refused without a brawn like the pause screen's.
TEST_F(BattlePanelsTest, NextPlaysTheNextLevelForABrawn) {
  Open(3, 1);
  game::WinPanel* win = UIManager::Instance().ShowPanel<game::WinPanel>();
  ASSERT_NE(win, nullptr);
  Frame();
  EXPECT_EQ(Operates("3"), 1u);
  win->nextBtn->onClick.Invoke();
  win->nextBtn->onClick.Invoke();
  RunFor(0.2f);
  EXPECT_EQ(game::GlobalValue::levelPlaying, 4);
  EXPECT_EQ(Keys::Brawns.Get(), 0);
  EXPECT_GE(game::LevelManager::Instance().Level(), 4);
  EXPECT_EQ(Open<game::GamePanel>()->LevelName->text, "LV4");

  const int last = game::GameLevelSetup::Instance()->getTotalLevels();
  Open(last, 3);
  win = UIManager::Instance().ShowPanel<game::WinPanel>();
  Frame();
  EXPECT_FALSE(win->nextBtn->gameObject()->activeSelf());
  win->Next();
  RunFor(0.2f);
  EXPECT_EQ(game::GlobalValue::levelPlaying, last);
  EXPECT_EQ(Keys::Brawns.Get(), 3);
  UIManager::Instance().HidePanel<game::WinPanel>();

  Keys::Brawns.Set(0);
  game::LostPanel* lost = UIManager::Instance().ShowPanel<game::LostPanel>();
  Frame();
  EXPECT_EQ(Operates("4"), 1u);
  lost->restartBtn->onClick.Invoke();
  Frame();
  EXPECT_NE(Open<game::BrawnPanel>(), nullptr);
  EXPECT_EQ(Open<game::LostPanel>(), lost);
}

// ---- the host ---------------------------------------------------------------------

// "onReqOperate" 2 a second into the battle, 3 when the victory screen shows,
// 4 when the failure screen shows: once each.
TEST_F(BattlePanelsTest, TheHostHearsOfTheBattleAsItExpects) {
  Keys::Brawns.Set(0);
  game::GlobalValue::levelPlaying = 2;
  SceneManager::LoadScene(game::Scenes::Playing);
  Frame();
  host->ClearSent();
  RunFor(0.9f);
  EXPECT_EQ(Operates("2"), 0u);
  RunFor(0.2f);
  EXPECT_EQ(Operates("2"), 1u);
  Game().Victory();
  RunFor(1.4f);
  EXPECT_EQ(Operates("3"), 0u) << "not before the player sees the result";
  RunFor(0.2f);
  EXPECT_EQ(Operates("3"), 1u);

  Open(2, 0);
  Game().GameOver();
  RunFor(2.1f);
  EXPECT_EQ(Operates("4"), 1u);
  RunFor(3);
  EXPECT_EQ(Operates("4") + Operates("3") + Operates("2"), 1u);
}

}  // namespace
