// The home scene as the content builds it: the play flow and its brawn, the
// level map's pages and locks, the decision a level button makes when pressed,
// and the two gift videos, granted even when the dialog has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "ContentFixture.h"
#include "common/SceneNames.h"
#include "content/Content.h"
#include "content/HomeScene.h"
#include "home/GiftPanels.h"
#include "home/Level.h"
#include "home/LevelUnlockPanel.h"
#include "home/LoadPanel.h"
#include "home/MainPanel.h"
#include "home/MapControllerUI.h"
#include "home/MapPanel.h"
#include "panels/RewardMoment.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "progression/BrawnManager.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace {

using game::UIManager;
using platform::SceneManager;
namespace Keys = game::Keys;

// Each test sets the stored values it needs, opens a page or panel, presses it through its own
// methods or button events, and reads back panels, labels, the store and the messages held by the
// host. A video is asked for with a message and settled by Answer, so a test can look at the state
// between the two. Panels come and go, so pointers to them are fetched again after a close or a
// scene load.
class HomeSceneTest : public content_test::HomeTest {
 protected:
  // Set in the constructor, which GoogleTest runs before SetUp, so the fixed start is in place
  // before any set-up code could read it.
  HomeSceneTest() { startClock = platform::DateTime{2026, 12, 23, 12, 0, 0}; }
  void OpenHome() {
    SceneManager::LoadScene(game::Scenes::Menu);
    RunFor(0.2f);
  }
  game::MapPanel* OpenMap() {
    game::MapPanel* map = UIManager::Instance().ShowPanel<game::MapPanel>();
    RunFor(0.1f);
    return map;
  }
  // Finds a button by the number it carries, not by its name or place on the page. The result is
  // null when no button has the number, so a test that can't be sure of it asserts first.
  static game::Level* LevelButton(int n) {
    for (game::Level* l : platform::FindObjectsOfType<game::Level>(true))
      if (l->level == n) return l;
    return nullptr;
  }
  // An empty handle counts as hidden, so a false result does not prove that the part exists. The
  // flag read is the object's own; a hidden parent does not change it.
  static bool On(const platform::Handle<platform::GameObject>& go) { return go && go->activeSelf(); }
};

// Three passes over one page: Play with no brawn, Play with exactly one, and the way back from the
// map. The order matters, because the second pass needs the dialog of the first to be gone.
TEST_F(HomeSceneTest, PlayChargesABrawnAndOpensTheMapAfterTheBarOrTheBrawnDialogWhenNoneIsLeft) {
  OpenHome();
  UIManager& ui = UIManager::Instance();
  game::MainPanel* main = ui.GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(host->Count("onReqOperate"), 1u);
  EXPECT_EQ(main->brawns->text, "10/10") << "the first run fills the brawns";
  EXPECT_FALSE(main->brawnsTime->gameObject()->activeSelf()) << "no clock at the cap";

  // Written straight to the store to reach the empty state at once. Play must then choose the
  // brawn dialog and leave the loading bar closed.
  Keys::Brawns.Set(0);
  main->Play();
  EXPECT_NE(ui.GetPanel<game::BrawnPanel>(), nullptr);
  EXPECT_EQ(ui.GetPanel<game::LoadPanel>(), nullptr);
  EXPECT_EQ(game::BrawnManager::Instance().Brawns(), 0) << "nothing spent";
  ui.HidePanel<game::BrawnPanel>();
  // A hidden panel takes a moment to leave; the wait keeps its exit from overlapping the next
  // press.
  RunFor(0.6f);

  // The brawn goes through the manager here, and the label is checked with no frame in between, so
  // the change must reach it by notification and not by a poll on the next frame.
  game::BrawnManager::Instance().AddBrawns(1);
  EXPECT_EQ(main->brawns->text, "1/10") << "the label hears the Wallet";
  EXPECT_TRUE(main->brawnsTime->gameObject()->activeSelf());
  // With one brawn in the store the first press takes it from 1 to 0 and opens the bar. The second
  // must not spend again, or the count would end below 0.
  main->Play();
  main->Play();  // a second tap on the page that went
  EXPECT_EQ(game::BrawnManager::Instance().Brawns(), 0);
  EXPECT_NE(ui.GetPanel<game::LoadPanel>(), nullptr);
  // Long enough for the bar to finish and the map to appear, while the pages behind it may still
  // be leaving. Their absence is therefore checked only after another 0.6 seconds. Those exits
  // have to run on real time, as the map has already set the time scale to 0.
  RunFor(1.3f);
  ASSERT_NE(ui.GetPanel<game::MapPanel>(), nullptr);
  EXPECT_EQ(platform::Time::timeScale(), 0) << "the map stops the game's time";
  RunFor(0.6f);
  EXPECT_EQ(ui.GetPanel<game::MainPanel>(), nullptr);
  EXPECT_EQ(ui.GetPanel<game::LoadPanel>(), nullptr);

  // Going back takes effect within the call: the main page is there and time runs again before any
  // frame is played.
  ui.GetPanel<game::MapPanel>()->Back();
  EXPECT_NE(ui.GetPanel<game::MainPanel>(), nullptr);
  EXPECT_EQ(platform::Time::timeScale(), 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// One brawn takes 300 seconds. From a stamp of now, 2 seconds leave 298, shown as 4:58; 245 more
// make 247 and leave 53, shown as 0:53; 54 more make 301, so one brawn is due and a new wait
// begins.
TEST_F(HomeSceneTest, TheRefillClockCountsDownToTheNextBrawnAndHidesAtTheCap) {
  // The store is prepared before the page opens. A first run fills the brawns to 10, and at the
  // cap there would be no clock to test.
  Keys::FirstHoltValue.Set(1);
  Keys::Brawns.Set(8);
  Keys::BrawnsTime.Set(platform::Clock::Now().ToText());
  OpenHome();
  game::MainPanel* main = UIManager::Instance().GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->brawnsTime->text, "5:00");
  platform::Clock::Advance(2);
  Frame();
  EXPECT_EQ(main->brawnsTime->text, "4:58");
  platform::Clock::Advance(245);
  Frame();
  EXPECT_EQ(main->brawnsTime->text, "0:53");
  EXPECT_EQ(main->brawns->text, "8/10");
  // This goes one second past the full wait. The clock then reads a whole 5:00 and not 4:59, so
  // the extra second is not taken off the next wait.
  platform::Clock::Advance(54);
  Frame();
  EXPECT_EQ(main->brawnsTime->text, "5:00") << "a brawn came: the next one's wait starts";
  // The clock is right after one frame, but the number beside it is animated and reaches 9 only
  // when the count has run its length.
  RunFor(game::MainPanel::kCountSeconds);
  EXPECT_EQ(main->brawns->text, "9/10") << "the refilled brawn is counted up";
  EXPECT_TRUE(main->brawnsTime->gameObject()->activeSelf());
  // Another whole wait and a second takes the count from 9 to the cap of 10.
  platform::Clock::Advance(301);
  Frame();
  EXPECT_FALSE(main->brawnsTime->gameObject()->activeSelf()) << "nothing to wait for at the cap";

  // A clock set back never shows more than one whole wait.
  EXPECT_EQ(game::MainPanel::ClockText(-40, 300), "5:00");
  // The first argument is the time gone by, the second the whole wait, both in seconds: 300 of 300
  // leaves nothing. With -40 gone by, plain subtraction would give 340 seconds, or 5:40, which is
  // why the result is held to the wait.
  EXPECT_EQ(game::MainPanel::ClockText(300, 300), "0:00");
  // Minutes are not folded into hours, so a wait of 3600 seconds reads as sixty minutes.
  EXPECT_EQ(game::MainPanel::ClockText(0, 3600), "60:00");
}

TEST_F(HomeSceneTest, TheMapShowsLocksPassesAndStarsAndOpensOnThePageOfTheNextLevel) {
  // In each row exactly one of lock, open and pass is true: a level is in one state at a time.
  struct Expect {
    int level;
    bool lock, open, pass;
    int stars;
  };
  // With 4 passed, levels 1 to 4 count as passed, 5 is the next one and open, and 6 onwards are
  // locked.
  game::GlobalValue::LevelPass(4);
  // Levels 5 to 7 are given stars although they are not passed, so the table can show that a
  // stored star alone lights nothing. Level 4 is the opposite case: passed, with no star.
  for (int l = 1; l <= 8; ++l) game::GlobalValue::LevelStar(l, l % 4);  // 1, 2, 3, 0, 1, 2, 3, 0
  OpenMap();
  const Expect table[] = {
      {1, false, false, true, 1}, {2, false, false, true, 2}, {3, false, false, true, 3},
      {4, false, false, true, 0}, {5, false, true, false, 0}, {6, true, false, false, 0},
      {7, true, false, false, 0}, {30, true, false, false, 0},
  };
  for (const Expect& e : table) {
    game::Level* l = LevelButton(e.level);
    ASSERT_NE(l, nullptr) << e.level;
    EXPECT_EQ(On(l->imgLock), e.lock) << e.level;
    EXPECT_EQ(On(l->imgOpen), e.open) << e.level;
    EXPECT_EQ(On(l->imgPass), e.pass) << e.level;
    EXPECT_EQ(On(l->starGroup), e.pass) << e.level;
    // The three flags add up as 0 or 1 each, which gives the number of stars lit.
    EXPECT_EQ(On(l->star1) + On(l->star2) + On(l->star3), e.stars) << e.level << ": stored stars show only when passed";
  }
  auto* map = platform::FindObjectOfType<game::MapControllerUI>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->worldTxt->text, "1/3");
  // An arrow shows only where there is a page to turn to.
  auto arrows = [&] { return std::pair{map->preButton->activeSelf(), map->nextButton->activeSelf()}; };
  EXPECT_EQ(arrows(), std::pair(false, true)) << "page 1";
  // Turning back on the first page must leave both the label and the target position alone.
  map->Pre();
  EXPECT_EQ(map->worldTxt->text, "1/3") << "nothing before page 1";
  EXPECT_EQ(map->newPosX, 0);
  map->Next();
  EXPECT_EQ(arrows(), std::pair(true, true)) << "page 2";
  // From page 2 the first turn reaches page 3 and the second has nowhere to go. Page n sits at -(n
  // - 1) steps, so page 3 stops at -2 steps and not at -3.
  for (int i = 0; i < 2; ++i) map->Next();
  EXPECT_EQ(map->worldTxt->text, "3/3");
  EXPECT_EQ(map->newPosX, -2 * map->step);
  EXPECT_EQ(arrows(), std::pair(true, false)) << "page 3";
  // The page number is absolute, so asking for page 3 twice must give the same result as asking
  // once. The block itself is in place without a frame being run, unlike a target still to be
  // reached.
  map->SetCurrentWorld(3);
  map->SetCurrentWorld(3);
  EXPECT_EQ(map->worldTxt->text, "3/3") << "never 5/3";
  EXPECT_EQ(map->BlockLevel->anchoredPosition().x, -2 * map->step);
  // The map is closed before the passed level changes, so that the next opening has to choose its
  // page from the new value.
  UIManager::Instance().HidePanel<game::MapPanel>();
  RunFor(0.6f);

  game::GlobalValue::LevelPass(14);
  OpenMap();
  // Looked up again because the earlier pointer belongs to the map that was closed.
  map = platform::FindObjectOfType<game::MapControllerUI>();
  EXPECT_EQ(map->worldTxt->text, "2/3") << "level 15 is on page 2";
  EXPECT_EQ(map->BlockLevel->anchoredPosition().x, -map->step);
}

// With 4 passed, level 5 is next and level 6 is the one a video may open, two above the last
// passed. Level 9 lies beyond that, so its question can only be acknowledged.
TEST_F(HomeSceneTest, ALockedLevelAsksFirstAndAVideoOpensOnlyTheLevelTapped) {
  game::GlobalValue::LevelPass(4);
  OpenMap();
  const std::string before = SceneManager::ActiveSceneName();
  // Fetches the dialog anew at each use, since it closes and opens again during the test and a
  // kept pointer could go stale.
  auto ask = [] { return UIManager::Instance().GetPanel<game::LevelUnlockPanel>(); };
  auto shown = [](const platform::Handle<platform::Button>& b) { return b && b->gameObject()->activeSelf(); };

  // Further on: it says what it waits for, and no video is offered.
  game::Level* nine = LevelButton(9);
  nine->Press();
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), before) << "a locked level never starts";
  ASSERT_NE(ask(), nullptr);
  EXPECT_EQ(host->Last("TestADShowVideo"), nullptr) << "no video before the question";
  EXPECT_FALSE(ask()->offersVideo());
  EXPECT_FALSE(shown(ask()->watchBtn));
  EXPECT_TRUE(shown(ask()->okBtn));
  EXPECT_EQ(ask()->question->text, "Level 9 opens once level 8 is passed.");
  ask()->okBtn->onClick.Invoke();
  RunFor(0.6f);
  EXPECT_EQ(ask(), nullptr);

  // The level after the next one: the question names both, the video opens it.
  game::Level* six = LevelButton(6);
  six->Press();
  Frame();
  ASSERT_NE(ask(), nullptr);
  EXPECT_TRUE(ask()->offersVideo());
  EXPECT_EQ(ask()->question->text, "Skip level 5 and open level 6 now?\nWatch a short video to unlock it.");
  // The button's own event is raised, so the wiring from the button to the video request is tested
  // along with the dialog.
  ask()->watchBtn->onClick.Invoke();
  const platform::SentMessage* video = host->Last("TestADShowVideo");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->text, "unlock");
  // An unwatched video leaves the passed level at 4 and the dialog open, which is why the next try
  // can use the same button without pressing the level again.
  Answer(false);
  EXPECT_EQ(game::GlobalValue::LevelPass(), 4);
  EXPECT_EQ(LastAlert(), "Watch videos to earn rewards");
  EXPECT_NE(ask(), nullptr) << "the question stays for another try";

  ask()->watchBtn->onClick.Invoke();
  // The unlock raises the passed level by one, from 4 to 5. That makes 6 the next level and so
  // opens it, while 9 stays locked.
  Answer(true);
  EXPECT_EQ(game::GlobalValue::LevelPass(), 5);
  EXPECT_EQ(LastAlert(), "Unlock for successfully");
  EXPECT_TRUE(On(six->imgOpen)) << "the level tapped is the one opened";
  EXPECT_TRUE(On(nine->imgLock));
  RunFor(0.6f);
  EXPECT_EQ(ask(), nullptr);

  // An answer for a level that is not the one a video opens changes nothing
  // and claims nothing.
  game::Level::Unlocked(true, 9);
  EXPECT_EQ(game::GlobalValue::LevelPass(), 5);
  EXPECT_EQ(LastAlert(), "Watch videos to earn rewards");

  // Levels 6 and 5 can both be played now. The first press settles which one starts; the second
  // arrives before the scene changes and must not replace 6 with 5.
  six->Press();
  LevelButton(5)->Press();  // during the map's exit
  EXPECT_EQ(game::GlobalValue::levelPlaying, 6);
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), game::Scenes::Playing);
  // The map had stopped time, so a battle entered from it must find the scale back at 1.
  EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(HomeSceneTest, TheBrawnDialogSaysOutOfBrawnsOnlyAtNoneAndFollowsTheCount) {
  Keys::Brawns.Set(0);
  game::BrawnPanel* panel = UIManager::Instance().ShowPanel<game::BrawnPanel>();
  Frame();
  ASSERT_NE(panel->title, nullptr);
  EXPECT_EQ(panel->title->text, "Out of brawns");
  // The title is read right after the call, with no frame between, so it has to follow the change
  // of the count itself.
  game::BrawnManager::Instance().AddBrawns(2);
  EXPECT_EQ(panel->title->text, "Free brawns") << "a brawn came while it was open";
  // Drops the open dialog, so that the next one picks its title from the store at showing time and
  // does not inherit it.
  UIManager::Reset();
  Frame();
  Keys::Brawns.Set(10);
  panel = UIManager::Instance().ShowPanel<game::BrawnPanel>();
  EXPECT_EQ(panel->title->text, "Free brawns") << "never \"out of\" with brawns to spend";
}

TEST_F(HomeSceneTest, GiftVideosGrantOnlyWhenWatchedEvenAfterTheirDialogWent) {
  // One gift and one way its video ends. The flag closeFirst removes the dialog between the
  // request and the answer; dialogStays says whether the dialog is still open, and not on its way
  // out, just after the answer.
  struct Case {
    bool coins;  // else brawns
    bool watched;
    bool closeFirst;
    int coinsAfter, brawnsAfter;
    bool dialogStays;
    const char* alert;
  };
  // Each row starts from 0 coins and 3 brawns. A watched video gives 500 coins or takes 3 brawns
  // to 5; a skipped one changes neither and keeps the dialog open for another try.
  const Case cases[] = {
      {true, true, false, 500, 3, false, "Congratulations on successfully get 500 coins!"},
      {true, false, false, 0, 3, true, "Failed to collect coins!"},
      {false, true, false, 0, 5, false, "Congratulations on successfully get 2 brawns!"},
      {false, false, false, 0, 3, true, "Failed to collect brawns!"},
      {false, true, true, 0, 5, false, "Congratulations on successfully get 2 brawns!"},
      {true, true, true, 500, 3, false, "Congratulations on successfully get 500 coins!"},
  };
  UIManager& ui = UIManager::Instance();
  for (const Case& c : cases) {
    const std::string what = std::string(c.coins ? "coins" : "brawns") + (c.watched ? " watched" : " skipped") +
                             (c.closeFirst ? " after the dialog closed" : "");
    // Both balances are set back for every row, otherwise the gifts of earlier rows would add up.
    Keys::HoltCoins.Set(0);
    Keys::Brawns.Set(3);
    if (c.coins)
      ui.ShowPanel<game::GetCoinsPanel>()->GetCoins();
    else
      ui.ShowPanel<game::BrawnPanel>()->GetBrawn();
    EXPECT_EQ(host->Last("TestADShowVideo")->text, c.coins ? "Coins" : "Brawns") << what;
    if (c.closeFirst) {
      UIManager::Reset();  // the screen that asked is gone
      Frame();
    }
    Answer(c.watched);
    EXPECT_EQ(Keys::HoltCoins.Get(), c.coinsAfter) << what;
    EXPECT_EQ(Keys::Brawns.Get(), c.brawnsAfter) << what;
    EXPECT_EQ(LastAlert(), c.alert) << what;
    // A panel can still be found while it plays its exit, so one that is hiding counts as closed
    // here.
    const bool open = c.coins ? ui.GetPanel<game::GetCoinsPanel>() && !ui.GetPanel<game::GetCoinsPanel>()->isHiding()
                              : ui.GetPanel<game::BrawnPanel>() && !ui.GetPanel<game::BrawnPanel>()->isHiding();
    EXPECT_EQ(open, c.dialogStays) << what;
    UIManager::Reset();
    Frame();
  }
}

// A reward lands on the home page: the store has it at once, the counter waits
// for the flying pieces and then counts up, all on real time; a scene load in
// the middle leaves the label at the true balance, and nothing is paid twice.
TEST_F(HomeSceneTest, ARewardFliesToTheCounterWhichCountsUpToTheTrueBalance) {
  OpenHome();
  UIManager& ui = UIManager::Instance();
  game::MainPanel* main = ui.GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  using game::Currency;
  using game::RewardMoment;
  // The hold stays on for the rest of the test and is released under the same name at the end.
  // Anything that ran on scaled time would stand still and fail the checks below.
  platform::TimeScale::Hold("test");  // a paused game: the moment still plays

  ui.ShowPanel<game::GetCoinsPanel>()->GetCoins();
  Answer(true);
  EXPECT_EQ(Keys::HoltCoins.Get(), 500) << "paid at once";
  EXPECT_EQ(RewardMoment::Count(), 1);
  EXPECT_EQ(main->coins->text, "0") << "the counter waits for the coins to arrive";
  // This falls inside the count, so the shown number must be strictly between the old balance and
  // the new one. Changing the flight or count times can move it out of that window.
  RunFor(0.7f);
  EXPECT_GT(main->shownCoins(), 0) << "counting up as they land";
  EXPECT_LT(main->shownCoins(), 500);
  RunFor(1.0f);
  EXPECT_EQ(main->coins->text, "500");
  EXPECT_EQ(RewardMoment::Count(), 0) << "the moment ends by itself";

  // A prize in the dialog is credited first and lands when it is taken.
  game::BrawnManager::Instance().AddCoins(300);
  ui.ShowPanel<game::TipsPanel>()->UpdateContext(game::TipsPanel::kCoins, 300, {});
  RunFor(2.0f);
  EXPECT_EQ(main->coins->text, "500") << "held while the prize waits in its dialog";
  // Taking the prize starts the moment that lets the label move from 500 to 800.
  ui.GetPanel<game::TipsPanel>()->getBtn->onClick.Invoke();
  EXPECT_EQ(RewardMoment::Count(), 1);
  RunFor(1.7f);
  EXPECT_EQ(main->coins->text, "800");

  // Brawns the same way; a scene load half-way shows the truth at once.
  ui.ShowPanel<game::BrawnPanel>()->GetBrawn();
  Answer(true);
  ui.ShowPanel<game::GetCoinsPanel>()->GetCoins();
  Answer(true);
  // Too short for the second gift to land, so the coin label still shows 800 while the store holds
  // 1300.
  RunFor(0.2f);
  EXPECT_EQ(main->coins->text, "800");
  SceneManager::LoadScene(game::Scenes::Menu);
  RunFor(0.1f);
  // The load replaced the page, so the old pointer must not be used any more.
  main = ui.GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->coins->text, "1300");
  EXPECT_EQ(main->brawns->text, "12/10");
  EXPECT_EQ(RewardMoment::Count(), 0);
  // A hold left behind by the interrupted moment would freeze the new page's counter.
  EXPECT_FALSE(RewardMoment::Held(Currency::Coins));
  // Time enough for a leftover of the cut-off moments to show itself as a second payment or a
  // moving label.
  RunFor(2.0f);
  EXPECT_EQ(Keys::HoltCoins.Get(), 1300) << "each gift paid once";
  EXPECT_EQ(main->coins->text, "1300");
  platform::TimeScale::Release("test");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
