// The daily rewards as the content builds them: the seven-day sign-in across a
// table of clock scenarios, its looks and its catch-up video (answered after
// the calendar has gone too), and the lucky-bag rain the host starts, from the
// offer to the prize or to the countdown's end.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "common/SceneNames.h"
#include "content/Content.h"
#include "content/HomeScene.h"
#include "home/FDYPanel.h"
#include "home/JOperateFunction.h"
#include "home/MainPanel.h"
#include "home/RainAnime.h"
#include "home/SignPanel.h"
#include "panels/MsgPanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace {

using game::SignPanel;
using game::UIManager;
using game::Wallet;
using platform::SceneManager;
namespace Keys = game::Keys;

// Day 0 of the sign-in tests; their other days are offsets from it. Nine days later is 1 January
// 2027, so the longest scenario also carries the day count over a change of month and year.
constexpr platform::DateTime kFirstDay{2026, 12, 23, 9, 30, 0};

// The clock is frozen and the home scene is loaded before a test starts. Tests move the day with
// SetDay, act through the panel, and then compare the wallet, the stored keys and the messages the
// scripted host kept.
class DailyPanelsTest : public content_test::HomeTest {
 protected:
  // Set in the constructor because HomeTest::SetUp reads startClock; a value given after that call
  // would leave the device clock in use while the home scene is made ready.
  DailyPanelsTest() { startClock = kFirstDay; }
  void SetUp() override {
    HomeTest::SetUp();
    SceneManager::LoadScene(game::Scenes::Menu);
    RunFor(0.2f);
  }
  // Moves the hour along with the day, so that days are not met at one fixed time. Day 3 adds 3702
  // s and gives 10:31:42; day -3 takes 3702 s off and gives 08:28:18. The remainder stays below
  // 40000 s, so a positive offset ends by 20:36:40 at the latest and never slips into the next
  // date.
  void SetDay(int day) { platform::Clock::Set(kFirstDay.AddDays(day).AddSeconds(day * 1234 % 40000)); }
  SignPanel* OpenSign() {
    SignPanel* panel = UIManager::Instance().ShowPanel<SignPanel>();
    RunFor(0.1f);
    return panel;
  }
  // Hiding takes time: the 0.7 s let the panel finish leaving, so that GetPanel returns null and
  // the next OpenSign starts with a new calendar.
  void CloseSign() {
    UIManager::Instance().HidePanel<SignPanel>();
    RunFor(0.7f);
  }
  // Reads the stored marks and not the panel, so it also works with the calendar closed. Entry i
  // belongs to day i + 1; 2 stands for a signed day, 0 for one not signed.
  static std::vector<int> Records() {
    std::vector<int> out;
    for (int i = 0; i < 7; ++i) out.push_back(Keys::CheckInRecord.Get(i));
    return out;
  }
};

// ---- sign-in ------------------------------------------------------------------------

struct Step {
  int day;       // days after the first sign-in (negative: the clock went back)
  int catchUp;   // 0: today's sign from cell 1; n: the catch-up of day n
  bool watched;  // the catch-up video's answer
  int coins;     // coins this step pays
  // Null has two meanings, depending on coins: with coins above 0 the payment message is expected,
  // with 0 no alert at all.
  const char* alert;
};

// A run of steps on one store, played in order, and what the store must hold after the last of
// them. The steps build on each other, so removing one changes what the later ones pay.
struct Scenario {
  const char* name;
  std::vector<Step> steps;
  int count;             // "checkDayCount" at the end
  int firstDay;          // "checkDay" at the end, as days after kFirstDay
  std::vector<int> records;
};

// Has to match the game's alert to the letter, since the tests compare whole strings.
std::string Paid(int coins) { return "Congratulations on signing get " + std::to_string(coins) + " coin rewards!"; }
const char* const kSigned = "Signed in!";
const char* const kNotWatched = "Only by watching the complete video can the endorsement be successful!";

// The days pay 200, 400, 600, 700, 900, 1000 and 5000, picked by the distance from the first day
// and not by the number of signs: a sign on day 0 followed by one on day 2 pays 200 and then 600,
// leaving the second mark at 0.
TEST_F(DailyPanelsTest, SignInFollowsTheClockAcrossTheCycle) {
  // A catch-up fills its mark and pays its day, but does not raise the count: signs on days 0 and
  // 2 plus a catch-up of day 2 end with three marks and a count of 2. From seven days on, the next
  // sign starts a new cycle, which clears the marks, sets the count to 1 and stores that day as
  // the first.
  const std::vector<Scenario> scenarios = {
      {"first sign", {{0, 0, false, 200, nullptr}}, 1, 0, {2, 0, 0, 0, 0, 0, 0}},
      {"same day twice", {{0, 0, false, 200, nullptr}, {0, 0, false, 0, kSigned}}, 1, 0, {2, 0, 0, 0, 0, 0, 0}},
      {"day 3 after days 1 and 2",
       {{0, 0, false, 200, nullptr}, {1, 0, false, 400, nullptr}, {2, 0, false, 600, nullptr}},
       3, 0, {2, 2, 2, 0, 0, 0, 0}},
      {"a missed day caught up",
       {{0, 0, false, 200, nullptr}, {2, 0, false, 600, nullptr}, {2, 2, true, 400, nullptr}},
       2, 0, {2, 2, 2, 0, 0, 0, 0}},
      {"a catch-up not watched",
       {{0, 0, false, 200, nullptr}, {3, 2, false, 0, kNotWatched}}, 1, 0, {2, 0, 0, 0, 0, 0, 0}},
      {"day 7 pays 5000",
       {{0, 0, false, 200, nullptr}, {1, 0, false, 400, nullptr}, {2, 0, false, 600, nullptr},
        {3, 0, false, 700, nullptr}, {4, 0, false, 900, nullptr}, {5, 0, false, 1000, nullptr},
        {6, 0, false, 5000, nullptr}},
       7, 0, {2, 2, 2, 2, 2, 2, 2}},
      {"a full cycle, then day 1 of the next",
       {{0, 0, false, 200, nullptr}, {1, 0, false, 400, nullptr}, {2, 0, false, 600, nullptr},
        {3, 0, false, 700, nullptr}, {4, 0, false, 900, nullptr}, {5, 0, false, 1000, nullptr},
        {6, 0, false, 5000, nullptr}, {6, 0, false, 0, nullptr}, {7, 0, false, 200, nullptr}},
       1, 7, {2, 0, 0, 0, 0, 0, 0}},
      {"eight days later a new cycle",
       {{0, 0, false, 200, nullptr}, {2, 0, false, 600, nullptr}, {8, 0, false, 200, nullptr},
        {9, 0, false, 400, nullptr}},
       2, 8, {2, 2, 0, 0, 0, 0, 0}},
      {"clock set back before the first day",
       {{0, 0, false, 200, nullptr}, {-3, 0, false, 0, kSigned}, {-1, 0, false, 0, kSigned}},
       1, 0, {2, 0, 0, 0, 0, 0, 0}},
      {"clock set back on a later day",
       {{0, 0, false, 200, nullptr}, {1, 0, false, 400, nullptr}, {-2, 0, false, 0, kSigned},
        {1, 0, false, 0, nullptr}, {2, 0, false, 600, nullptr}},
       3, 0, {2, 2, 2, 0, 0, 0, 0}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // Each scenario starts from an empty store. The order matters: the first-run key is set
    // afterwards, as the wipe would remove it again.
    platform::Prefs::DeleteAll();
    Keys::FirstHoltValue.Set(1);  // no first-run gift in the sums
    for (const Step& step : s.steps) {
      // The clock is moved before the panel opens, so the calendar is built for the step's day.
      SetDay(step.day);
      SignPanel* panel = OpenSign();
      ASSERT_NE(panel, nullptr);
      // Forgets the messages of earlier steps and of the opening, so that LastAlert can only find
      // an alert this step caused.
      host->ClearSent();
      // Coins carry over from step to step, so each step is judged by the difference.
      const int before = Wallet::Coins();
      if (step.catchUp == 0) {
        panel->Sign(1);
      } else {
        panel->BuSign(step.catchUp);
        // Stops the test if no video was requested, because the answer that follows is meant for
        // that request.
        ASSERT_EQ(host->Count("TestADShowVideo"), 1u) << "the catch-up asks for the video";
        EXPECT_EQ(host->Last("TestADShowVideo")->text, "sign");
        Answer(step.watched);
      }
      EXPECT_EQ(Wallet::Coins() - before, step.coins) << "on day " << step.day;
      if (step.coins > 0) {
        EXPECT_EQ(LastAlert(), Paid(step.coins));
      }
      if (step.alert) {
        EXPECT_EQ(LastAlert(), step.alert);
      }
      // The silent refusals, such as the second sign on day 6 of the full cycle: nothing paid and
      // nothing said.
      if (!step.alert && step.coins == 0) {
        EXPECT_EQ(LastAlert(), "");
      }
      CloseSign();
    }
    // Checked once the last calendar is closed, so these are the stored values and not what a
    // panel still holds.
    EXPECT_EQ(Keys::CheckDayCount.Get(), s.count);
    EXPECT_EQ(Keys::CheckDay.Get(), kFirstDay.AddDays(s.firstDay).ToShortDate());
    EXPECT_EQ(Records(), s.records);
  }
}

// Signs days 1 and 4 and leaves 2 and 3 missed, so one calendar shows signed, missed and coming
// days together. It then asks for catch-ups that must be refused, and answers a granted one twice.
TEST_F(DailyPanelsTest, ACatchUpIsOfferedAndGrantedOnlyForAMissedDay) {
  Keys::FirstHoltValue.Set(1);
  OpenSign()->Sign(1);
  CloseSign();
  SetDay(3);
  SignPanel* panel = OpenSign();
  panel->Sign(4);  // whichever cell: the sign is today's
  // Day 1 and 4 signed, 2 and 3 missed, 5 to 7 to come.
  using Look = std::pair<bool, bool>;  // catch-up shown, sign shown
  // One pair for each cell from day 1 to day 7. No sign button is left, since today is signed, and
  // only days 2 and 3 offer a catch-up.
  const std::vector<Look> shown = {{false, false}, {true, false}, {true, false}, {false, false},
                                   {false, false}, {false, false}, {false, false}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("day " + std::to_string(i + 1));
    const SignPanel::DayCell& cell = panel->checkInButtons[i];
    // Asks activeInHierarchy because a button may be hidden through its parent while its own flag
    // is still on.
    EXPECT_EQ(cell.buSignBtn->gameObject()->activeInHierarchy(), shown[i].first);
    EXPECT_EQ(cell.signBtn->gameObject()->activeInHierarchy(), shown[i].second);
    EXPECT_EQ(cell.signedMark->activeSelf(), i == 0 || i == 3);
    EXPECT_EQ(cell.pending->activeSelf(), i >= 4);
  }
  host->ClearSent();
  // Days are counted from 1 here, so 0 and 8 would become the indexes -1 and 7, just outside the
  // seven cells.
  for (int day : {1, 4, 5, 7, 0, 8}) panel->BuSign(day);  // signed, today (signed), to come, out of the calendar
  EXPECT_EQ(host->Count("TestADShowVideo"), 0u) << "no video for a day that is not missed";

  // A second request for the same day while the first video plays: the
  // answer is checked against the store, so it pays once.
  panel->BuSign(2);
  Answer(true);
  EXPECT_EQ(Records()[1], 2);
  const int coins = Wallet::Coins();
  // Puts the callback of a second request in place by hand. CatchUpAnswered counts from 0, so its
  // 1 is the same day as BuSign(2).
  game::ClientIdeMessage::Find()->Action = [](bool w) { SignPanel::CatchUpAnswered(1, w); };
  Answer(true);
  EXPECT_EQ(Wallet::Coins(), coins) << "a day caught up is never paid twice";
  // The open calendar has to follow the grant as well: the mark appears and the catch-up button
  // goes without reopening.
  EXPECT_TRUE(panel->checkInButtons[1].signedMark->activeSelf());
  EXPECT_FALSE(panel->checkInButtons[1].buSignBtn->gameObject()->activeInHierarchy());
}

// The player may close the calendar while the video plays. CatchUpAnswered is static and works
// from the stored keys, so the answer needs no panel to pay day 2's 400 coins.
TEST_F(DailyPanelsTest, ACatchUpAnsweredAfterTheCalendarClosedIsGrantedFromTheStore) {
  Keys::FirstHoltValue.Set(1);
  OpenSign()->Sign(1);
  CloseSign();
  SetDay(2);
  OpenSign()->BuSign(2);
  CloseSign();
  // Makes sure the answer really arrives with no calendar there; otherwise the test would only
  // repeat the ordinary case.
  ASSERT_EQ(UIManager::Instance().GetPanel<SignPanel>(), nullptr);
  const int before = Wallet::Coins();
  Answer(true);
  EXPECT_EQ(Wallet::Coins() - before, 400);
  EXPECT_EQ(Records()[1], 2);
  EXPECT_EQ(Keys::CheckDayCount.Get(), 1) << "a catch-up is no same-day sign";
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The stored text has the day first, and as month 23 does not exist it yields no date. The old
// count of 4 and its four marks are then dropped at the next sign, which pays day 1's 200 coins
// and writes today in the game's own form.
TEST_F(DailyPanelsTest, AStoredDateThatDoesNotReadBackStartsANewCycle) {
  Keys::FirstHoltValue.Set(1);
  Keys::CheckDayCount.Set(4);
  Keys::CheckDay.Set("23/12/2026");
  for (int i = 0; i < 4; ++i) Keys::CheckInRecord.Set(i, 2);
  SignPanel* panel = OpenSign();
  // Zero days into the cycle, so the first cell is the one that offers the sign.
  EXPECT_EQ(panel->diffDay, 0);
  EXPECT_TRUE(panel->checkInButtons[0].signBtn->gameObject()->activeInHierarchy());
  const int before = Wallet::Coins();
  panel->Sign(1);
  EXPECT_EQ(Wallet::Coins() - before, 200);
  EXPECT_EQ(Keys::CheckDayCount.Get(), 1);
  EXPECT_EQ(Keys::CheckDay.Get(), kFirstDay.ToShortDate());
  EXPECT_EQ(Records(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
}

// 21 December is two days before the frozen clock, so diffDay is 2 and the sign pays the third
// cell's 600 coins. The forms differ in field order, and one carries a time.
TEST_F(DailyPanelsTest, ACycleDateInAPhoneCultureFormKeepsTheCycle) {
  // Day 3 of a cycle whose first day a phone stored in its own short form.
  for (const std::string first : {"12/21/2026", "2026/12/21", "12/21/2026 9:30:00 AM"}) {
    SCOPED_TRACE(first);
    Keys::FirstHoltValue.Set(1);
    Keys::CheckDayCount.Set(2);
    Keys::CheckDay.Set(first);
    Keys::CheckInRecord.Set(0, 2);
    Keys::CheckInRecord.Set(1, 2);
    // The previous pass signed the third day, so its mark is cleared here; left at 2, today would
    // already count as signed from the second pass on.
    Keys::CheckInRecord.Set(2, 0);
    SignPanel* panel = OpenSign();
    EXPECT_EQ(panel->diffDay, 2);
    const int before = Wallet::Coins();
    panel->Sign(1);
    EXPECT_EQ(Wallet::Coins() - before, 600);
    EXPECT_EQ(Keys::CheckDayCount.Get(), 3);
    EXPECT_EQ(Keys::CheckDay.Get(), first) << "the cycle's first day stays as it was";
    EXPECT_EQ(Records(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0}));
    CloseSign();
  }
}

// Adding one to the largest 32-bit integer would overflow, so the count has to be brought into
// range. The sign itself goes by the date: two days into the cycle, it pays 600.
TEST_F(DailyPanelsTest, ADamagedSignInCountSignsTodayAndStaysACount) {
  Keys::FirstHoltValue.Set(1);
  platform::Prefs::SetInt("checkDayCount", std::numeric_limits<int32_t>::max());
  Keys::CheckDay.Set(kFirstDay.AddDays(-2).ToShortDate());
  SignPanel* panel = OpenSign();
  const int before = Wallet::Coins();
  panel->Sign(1);
  EXPECT_EQ(Wallet::Coins() - before, 600);
  EXPECT_EQ(platform::Prefs::GetInt("checkDayCount"), 7) << "a cycle has seven days to sign";
}

TEST_F(DailyPanelsTest, TheHomePageSignButtonOpensTheCalendar) {
  game::MainPanel* main = UIManager::Instance().GetPanel<game::MainPanel>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->signBtn->gameObject()->activeSelf());
  // The calendar must be there as soon as the click handler returns; no frame is run in between.
  main->signBtn->onClick.Invoke();
  EXPECT_NE(UIManager::Instance().GetPanel<SignPanel>(), nullptr);
}

// ---- lucky-bag rain -----------------------------------------------------------------

class LuckyBagRainTest : public DailyPanelsTest {
 protected:
  // Sends the host's message as the real host would and gives the game six frames to act on it. If
  // a rain is already open, this returns that same panel.
  game::FDYPanel* StartRain() {
    host->Answer("callAcceptOperate", "Lucky bag rain");
    RunFor(0.1f);
    return UIManager::Instance().GetPanel<game::FDYPanel>();
  }
  // The bags of the rain; `popping` also those tapped and still bursting.
  static std::vector<platform::GameObject*> Bags(bool popping = false) {
    // Bags are found as direct children of the canvas named "FDBtn", so a change of that name or
    // of their parent would leave the list empty and weaken the checks that expect no bags.
    std::vector<platform::GameObject*> out;
    for (platform::Transform* c : UIManager::Instance().canvasTrans()->children()) {
      if (c->gameObject()->name != "FDBtn") continue;
      const auto* bag = c->gameObject()->GetComponent<game::LuckyBag>();
      if (popping || !bag || !bag->popping()) out.push_back(c->gameObject());
    }
    return out;
  }
  // Calls the click handlers directly, with no pointer or raycast, so it can also tap a bag that
  // is already bursting.
  static void TapBag(platform::GameObject* bag) { bag->GetComponent<platform::Button>()->onClick.Invoke(); }
};

// Follows one rain from the offer through the taps and the video to the prize. The time scale is 0
// until the rain ends, yet the close delay, the countdown and the bursts go on, so they must not
// run on scaled time.
TEST_F(LuckyBagRainTest, TheNthTapEndsTheRainAsksForTheVideoAndAWatchedVideoPays) {
  game::FDYPanel* panel = StartRain();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(platform::Time::timeScale(), 0) << "the game underneath is paused";
  EXPECT_TRUE(panel->OpenForm->activeSelf());
  EXPECT_FALSE(panel->FDYForm->activeSelf());
  EXPECT_FALSE(panel->closeBtn->interactable()) << "the close button comes after 5 s";
  EXPECT_TRUE(panel->closeSoon->activeSelf()) << "and the offer counts the seconds to it";
  EXPECT_EQ(panel->closeSoonText->text, "5");
  // 2.05 s are 123 frames, just past the second tick, so the display has gone from 5 to 3. The
  // next 3.45 s bring the total to 5.5 s, past the 5 s delay.
  RunFor(2.05f);
  EXPECT_EQ(panel->closeSoonText->text, "3");
  RunFor(3.45f);
  EXPECT_TRUE(panel->closeBtn->interactable());
  EXPECT_FALSE(panel->closeSoon->activeSelf());
  EXPECT_TRUE(Bags().empty()) << "no rain before the bag is opened";
  // The number of taps needed varies from 3 to 7, so the loop below works with btnMax and not with
  // a fixed number.
  ASSERT_GE(panel->btnMax, 3);
  ASSERT_LE(panel->btnMax, 7);

  panel->openBtn->onClick.Invoke();
  RunFor(1.0f);
  game::RainAnime* rain = panel->rainAnime.get();
  // The spawn points are used in turn.
  std::vector<platform::GameObject*> bags = Bags();
  ASSERT_GE(bags.size(), 2u);
  EXPECT_EQ(rain->italicPostions.size(), 11u);
  EXPECT_LT(rain->time, 20);
  // Stops one tap short: with btnMax at 5 it taps four bags, and the fifth tap after the loop is
  // the one that ends the rain. The whole loop has to fit into the 20 s countdown.
  for (int tap = 1; tap < panel->btnMax; ++tap) {
    RunFor(0.5f);
    bags = Bags();
    ASSERT_FALSE(bags.empty());
    platform::GameObject* tapped = bags.front();
    // A handle turns false once its object is destroyed, so it can be asked after the burst, when
    // the raw pointer must no longer be used.
    const platform::Handle<platform::GameObject> popped(tapped);
    TapBag(tapped);
    EXPECT_EQ(panel->btnNum, tap);
    // It bursts where it was, takes no second tap, and then goes.
    EXPECT_TRUE(popped && popped->GetComponent<game::LuckyBag>()->popping());
    TapBag(tapped);
    EXPECT_EQ(panel->btnNum, tap) << "a bursting bag counts once";
    RunFor(game::LuckyBag::kPopSeconds + 0.05f);
    EXPECT_FALSE(popped) << "the burst ends with the bag gone";
  }
  EXPECT_EQ(host->Count("ADShowVideo"), 0u);
  RunFor(0.5f);
  // Taken before the last tap, so the difference at the end covers the tap, the video and the
  // prize.
  const int coins = Wallet::Coins(), brawns = Wallet::Brawns();
  TapBag(Bags().front());
  ASSERT_EQ(host->Count("ADShowVideo"), 1u);
  game::MsgPanel* said = UIManager::Instance().GetPanel<game::MsgPanel>();
  ASSERT_NE(said, nullptr) << "the last bag says what the video is for";
  EXPECT_EQ(said->message->text, "Bags caught! A short video opens your prize");
  EXPECT_EQ(host->Last("ADShowVideo")->text, "Lucky bag rain");
  EXPECT_EQ(host->Count("TestADShowVideo"), 0u) << "this video goes without the test name";
  // The tap asks for the video at once, but the bags are looked for only after one more frame has
  // cleared them away.
  Frame();
  EXPECT_TRUE(Bags().empty()) << "the rain's bags go with it";
  EXPECT_EQ(platform::Time::timeScale(), 1);
  RunFor(1.0f);
  EXPECT_EQ(UIManager::Instance().GetPanel<game::FDYPanel>(), nullptr);
  EXPECT_EQ(platform::FindWithTag("FDY"), nullptr);

  Answer(true);
  game::TipsPanel* tips = UIManager::Instance().GetPanel<game::TipsPanel>();
  ASSERT_NE(tips, nullptr);
  const int won = std::stoi(tips->countText->text);
  // A prize is either coins or brawns, so one of the two differences is 0 and the sum is the
  // amount won: 200 coins give 200 + 0.
  const int gained = (Wallet::Coins() - coins) + (Wallet::Brawns() - brawns);
  EXPECT_EQ(gained, won);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// No bag is tapped, so the 20 s run out. The rain must then close by itself, ask for no video,
// leave both balances alone and give the time scale back.
TEST_F(LuckyBagRainTest, TheCountdownEndingPaysNothingAndLeavesNoBag) {
  game::FDYPanel* panel = StartRain();
  ASSERT_NE(panel, nullptr);
  panel->openBtn->onClick.Invoke();
  RunFor(10);
  // Shows that bags were falling, which gives the later check for none its meaning.
  EXPECT_FALSE(Bags().empty());
  const int coins = Wallet::Coins(), brawns = Wallet::Brawns();
  RunFor(9.5f);
  // After 19.5 s the display already reads 0 while the panel is still there; it closes only in the
  // 1.5 s that follow.
  EXPECT_EQ(panel->rainAnime->time, 0);
  EXPECT_EQ(panel->rainAnime->timeText->text, "0");
  RunFor(1.5f);  // the last second, then the panel's exit
  EXPECT_EQ(UIManager::Instance().GetPanel<game::FDYPanel>(), nullptr);
  EXPECT_TRUE(Bags().empty());
  EXPECT_EQ(host->Count("ADShowVideo"), 0u);
  EXPECT_EQ(Wallet::Coins(), coins);
  EXPECT_EQ(Wallet::Brawns(), brawns);
  EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(LuckyBagRainTest, APausedGameStaysPausedASecondRainIsIgnoredAndALateBagTapTouchesNothing) {
  // Holds go by name, and the time scale stays 0 while one remains. The rain adds and removes its
  // own hold, so this one must outlast it.
  platform::TimeScale::Hold("PauseScreen");  // a battle's pause screen, say
  game::FDYPanel* panel = StartRain();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(platform::TimeScale::Held("FDYPanel"));
  StartRain();
  EXPECT_EQ(platform::FindGameObjectsWithTag("FDY").size(), 1u) << "the second rain is ignored";
  EXPECT_EQ(UIManager::Instance().GetPanel<game::FDYPanel>(), panel);

  panel->openBtn->onClick.Invoke();
  RunFor(2);
  platform::GameObject* bag = Bags().front();
  // The button may be destroyed along with the rain, so the late tap goes through a handle and is
  // skipped if nothing is left to tap.
  platform::Handle<platform::Button> button(bag->GetComponent<platform::Button>());
  UIManager::Instance().HidePanel<game::FDYPanel>();
  EXPECT_EQ(platform::Time::timeScale(), 0) << "the time scale it found, not 1";
  if (button) button->onClick.Invoke();  // the tap of the frame the rain closed in
  Frame();
  EXPECT_TRUE(Bags().empty());
  RunFor(5);  // the falls that were under way end after the rain has gone
  EXPECT_EQ(host->Count("ADShowVideo"), 0u);
  EXPECT_EQ(UIManager::Instance().GetPanel<game::FDYPanel>(), nullptr);
  EXPECT_EQ(platform::Time::timeScale(), 0);

  // Closed, a new rain may come.
  EXPECT_NE(StartRain(), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The starter must outlive the change from home to battle, since the host's message can come in
// either. Returning home must not add a second one, or one message would be handled twice.
TEST_F(LuckyBagRainTest, TheOperationStarterOfTheHomeHearsTheHostInBattleToo) {
  SceneManager::LoadScene(game::Scenes::Playing);
  RunFor(2);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), game::Scenes::Playing);
  EXPECT_EQ(platform::FindObjectsOfType<game::JOperateFunction>().size(), 1u);
  EXPECT_EQ(platform::Time::timeScale(), 1);
  game::FDYPanel* panel = StartRain();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(platform::Time::timeScale(), 0) << "the battle stops under the offer";
  // Waits out the 5 s before the close button can be used.
  RunFor(5.5f);
  panel->closeBtn->onClick.Invoke();
  EXPECT_EQ(platform::Time::timeScale(), 1) << "and runs again when it closes";
  RunFor(1);
  EXPECT_EQ(platform::FindWithTag("FDY"), nullptr);
  SceneManager::LoadScene(game::Scenes::Menu);
  RunFor(0.5f);
  EXPECT_EQ(platform::FindObjectsOfType<game::JOperateFunction>().size(), 1u) << "still one after coming home";
}

// Calls the static GetReward without a rain or a video. The first number of a pair is the kind, 1
// for coins and 2 for brawns, and the second is the amount.
TEST_F(LuckyBagRainTest, ThePrizeIsOneOfSixAndTheWalletPaysIt) {
  const std::set<std::pair<int, int>> prizes = {{1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}};
  std::set<std::pair<int, int>> seen;
  // Enough draws to meet all six: if they were equally likely, the chance of missing one in 200
  // would be about 6 * (5/6)^200, or roughly 1 in 10^15.
  for (int i = 0; i < 200; ++i) {
    const int coins = Wallet::Coins(), brawns = Wallet::Brawns();
    game::FDYPanel::GetReward();
    game::TipsPanel* tips = UIManager::Instance().GetPanel<game::TipsPanel>();
    ASSERT_NE(tips, nullptr);
    const int dc = Wallet::Coins() - coins, db = Wallet::Brawns() - brawns;
    // Exactly one balance may grow; a prize paying both or neither stops the test here.
    ASSERT_TRUE((dc > 0) != (db > 0));
    const std::pair<int, int> prize = dc > 0 ? std::pair{1, dc} : std::pair{2, db};
    ASSERT_TRUE(prizes.contains(prize)) << prize.first << " " << prize.second;
    EXPECT_EQ(tips->countText->text, std::to_string(prize.second));
    seen.insert(prize);
  }
  // The loop rules out unknown prizes, and this adds the other half: each of the six has really
  // come up.
  EXPECT_EQ(seen, prizes);
}

}  // namespace
