// The prize wheel and the nine-grid as the content builds them: the wheel
// lands on the sector it drew from any start and never on the crest, its
// buttons stay dead through a spin and through all of a video's spins, the
// grid's boxes open once each with the free draws an opening offers, and a
// video answered after its panel went still pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "ContentFixture.h"
#include "battle/GameManager.h"
#include "content/HomeScene.h"
#include "panels/BackKey.h"
#include "home/GiftPanels.h"
#include "home/GirdPanel.h"
#include "panels/TipsPanel.h"
#include "home/TurnPanel.h"
#include "panels/UIManager.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"

namespace {

using game::GirdPanel;
using game::TipsPanel;
using game::TurnPanel;
using game::UIManager;
using game::Wallet;
namespace Keys = game::Keys;

// Works the panels frame by frame: the helpers open a panel, advance time and tap buttons, and the
// tests then read the wallet, the stored keys and the prize dialog. The panel pointers they hand
// out hold only while that panel is open, so a test that closes a panel has to fetch it again.
class DrawPanelsTest : public content_test::HomeTest {
 protected:
  static UIManager& ui() { return UIManager::Instance(); }
  // Time goes by in whole frames. The half added before the cast keeps float error from losing
  // one: 0.7 s at 1/60 is 42 frames. Long spins are run with a dt of 0.1 to keep the frame count
  // low.
  void Run(float seconds, float dt = 1.0f / 60) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Frame(dt);
  }
  // With spins owed, the frame run here also starts the first of them, so the wheel may come back
  // already turning.
  TurnPanel* OpenWheel() {
    TurnPanel* wheel = ui().ShowPanel<TurnPanel>();
    Frame();  // its start wires the buttons
    return wheel;
  }
  GirdPanel* OpenGrid() {
    GirdPanel* grid = ui().ShowPanel<GirdPanel>();
    Frame();
    return grid;
  }
  // Takes a callable because HidePanel is chosen by panel type. The 0.7 s lets the hiding finish,
  // after which GetPanel gives null for that panel.
  void Close(auto hide) {
    hide();
    Run(0.7f);
  }
  // A button that is missing counts as dead, so a test that expects dead buttons should also see
  // them live at some other point.
  static bool Live(const platform::Handle<platform::Button>& b) { return b && b->IsInteractable(); }
  static bool AnyLive(const TurnPanel& w) { return Live(w.adDrawBtn) || Live(w.coinDrawBtn) || Live(w.closeBtn); }
  // Takes the prize on show, as the player's tap on its button does.
  void TakePrize() {
    TipsPanel* tips = ui().GetPanel<TipsPanel>();
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on after it.
    ASSERT_NE(tips, nullptr) << "a prize is on show";
    Frame();  // the dialog's start wires its button
    tips->getBtn->onClick.Invoke();
    Frame();
  }
};

// ---- wheel -------------------------------------------------------------------------

TEST_F(DrawPanelsTest, TheWheelLandsOnTheDrawnSectorFromAnyStartAndNeverOnTheCrest) {
  // At 500 a spin, 300 spins cost 150,000 at most, so the price is covered whatever the wheel pays
  // back.
  Keys::HoltCoins.Set(1'000'000);
  TurnPanel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  platform::Handle<TurnPanel> w(wheel);
  // Indexed by sector number: slot 0 stays unused and slot 8 is the crest.
  std::array<int, 9> seen{};
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // Seeded for each spin, so the start angle can be had again from the seed in a failure
    // message.
    platform::Random::InitState(seed);
    // Any start, fractions of a degree and whole turns either way included.
    const float start = platform::Random::Range(-2000.0f, 2000.0f);
    w->turnTable->SetLocalEulerZ(start);
    // Read before PlayTurn, which takes the price at once, so that the differences below hold both
    // the price and the prize.
    const int32_t coins = Wallet::Coins(), brawns = Wallet::Brawns();
    w->PlayTurn();
    // The sector is settled before the wheel moves. The landing is checked against this value, not
    // the other way round.
    const int drawn = w->dwId;
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 7) << "seed " << seed;
    Run(TurnPanel::kSpinSeconds + 0.1f, 0.1f);
    const float end = w->turnTable->localEulerZ();
    EXPECT_EQ(TurnPanel::SectorUnderPointer(end), drawn) << "seed " << seed << " from " << start;
    // Sector k has its middle at 45 * (k - 1) degrees. The remainder drops whole turns and keeps
    // the sign: an end at 3690 with sector 3 drawn gives 3690 - 90 = 3600, which is 0 off centre.
    const double offCentre = std::remainder(static_cast<double>(end) - 45.0 * (drawn - 1), 360.0);
    EXPECT_NEAR(offCentre, 0.0, 0.01) << "seed " << seed << ": the pointer is on the middle of the sector";
    const TurnPanel::Prize prize = TurnPanel::PrizeOf(drawn);
    // The spin's net result: a prize of 100 coins at a price of 500 shows as -400, and a brawn
    // prize as -500 here with the brawns counted on the next line.
    EXPECT_EQ(Wallet::Coins() - coins, (prize.type == TipsPanel::kCoins ? prize.amount : 0) - w->drawPrice);
    EXPECT_EQ(Wallet::Brawns() - brawns, prize.type == TipsPanel::kBrawns ? prize.amount : 0);
    ++seen[static_cast<size_t>(drawn)];
    // Taking the prize is what raises Drawflag again; without it the next seed's spin could not
    // start.
    TakePrize();
    ASSERT_TRUE(w->Drawflag);
  }
  // Guards against a draw that lands correctly but leaves out a sector, which the checks for each
  // spin would not notice.
  for (int k = 1; k <= 7; ++k) EXPECT_GT(seen[static_cast<size_t>(k)], 0) << "sector " << k << " never came";
  EXPECT_EQ(seen[8], 0);
  // Spins bought with coins never enter the owed count, which belongs to the videos.
  EXPECT_EQ(TurnPanel::SpinsOwed(), 0);
}

TEST_F(DrawPanelsTest, SectorsUnderThePointerAndWhatEachPays) {
  struct Case {
    float rotation;
    int sector;
  };
  // Each sector reaches 22.5 degrees to either side of its middle, so 22.4 is still sector 1 and
  // 22.6 is already 2. Whole turns do not matter: -3600 + 90 is sector 3, and -45 and 315 are both
  // sector 8.
  for (Case c : {Case{0, 1}, Case{22.4f, 1}, Case{22.6f, 2}, Case{45, 2}, Case{-45, 8}, Case{315, 8}, Case{360, 1},
                 Case{-3600 + 90, 3}, Case{7 * 360 + 270, 7}})
    EXPECT_EQ(TurnPanel::SectorUnderPointer(c.rotation), c.sector) << c.rotation;
  // Pairs of type and amount. The first is a filler, so that the sector number can be used as the
  // index.
  const std::array<TurnPanel::Prize, 8> pays{{{0, 0}, {1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}, {1, 400}}};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(TurnPanel::PrizeOf(k).type, pays[static_cast<size_t>(k)].type) << k;
    EXPECT_EQ(TurnPanel::PrizeOf(k).amount, pays[static_cast<size_t>(k)].amount) << k;
  }
  EXPECT_EQ(TurnPanel::PrizeOf(8).amount, 0) << "the crest pays nothing, and is never drawn";
}

TEST_F(DrawPanelsTest, ACoinSpinNeedsThePriceAndKeepsTheButtonsDeadUntilThePrizeIsTaken) {
  // One coin short here and the exact price further down: together they pin the comparison, since
  // 500 must be enough and 499 must not.
  Keys::HoltCoins.Set(499);
  TurnPanel* wheel = OpenWheel();
  EXPECT_EQ(wheel->price->text, "500");
  wheel->PlayTurn();
  EXPECT_NE(ui().GetPanel<game::GetCoinsPanel>(), nullptr) << "the coin gift instead";
  EXPECT_EQ(Wallet::Coins(), 499) << "nothing spent";
  EXPECT_FALSE(wheel->sequence.IsActive());
  EXPECT_TRUE(AnyLive(*wheel));
  Close([] { UIManager::Instance().HidePanel<game::GetCoinsPanel>(); });

  Keys::HoltCoins.Set(500);
  wheel->PlayTurn();
  EXPECT_EQ(Wallet::Coins(), 0);
  EXPECT_TRUE(wheel->sequence.IsActive());
  // 45 frames of 0.1 s make 4.5 s, which has to outlast the spin for the dialog to be up
  // afterwards. The check comes before the frame, so the first pass sees the buttons as PlayTurn
  // left them.
  for (int i = 0; i < 45; ++i) {
    EXPECT_FALSE(AnyLive(*wheel)) << "frame " << i << " of the spin";
    Frame(0.1f);
  }
  ASSERT_NE(ui().GetPanel<TipsPanel>(), nullptr);
  EXPECT_FALSE(AnyLive(*wheel)) << "dead until the prize is taken";
  wheel->coinDrawBtn->onClick.Invoke();  // a tap that gets through anyway spends nothing
  EXPECT_EQ(TurnPanel::SpinsOwed(), 0);
  TakePrize();
  EXPECT_TRUE(Live(wheel->adDrawBtn) && Live(wheel->coinDrawBtn) && Live(wheel->closeBtn));
  EXPECT_TRUE(platform::Log::Contains("奖牌ID:" + std::to_string(wheel->dwId)));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(DrawPanelsTest, OneVideoGivesFiveSpinsWithTheButtonsDeadFromTheFirstToTheLastPrize) {
  TurnPanel* wheel = OpenWheel();
  wheel->AdPlayTurn();
  ASSERT_NE(host->Last("TestADShowVideo"), nullptr);
  EXPECT_EQ(host->Last("TestADShowVideo")->text, "Draws");
  // A video that was not watched to its end gives an alert and no spin, and the wheel can ask for
  // another.
  Answer(false);
  EXPECT_EQ(LastAlert(), "Lottery failed!");
  EXPECT_FALSE(wheel->sequence.IsActive());

  wheel->AdPlayTurn();
  Answer(true);
  int prizes = 0;
  int32_t paid = 0;
  // The limit on passes makes a wheel that never pays fail the count below instead of hanging the
  // test.
  for (int frame = 0; frame < 2000 && prizes < TurnPanel::kVideoSpins; ++frame) {
    ASSERT_FALSE(AnyLive(*wheel)) << "a button came alive after " << prizes << " prizes";
    // A dialog that is closing can still be found, so without the isHiding check one prize could
    // be counted twice.
    if (TipsPanel* tips = ui().GetPanel<TipsPanel>(); tips && !tips->isHiding()) {
      ++prizes;
      paid += std::stoi(tips->countText->text);
      // The fifth prize is left on show, so that the checks after the loop see the state before it
      // is taken: everything paid, but the done line not yet logged.
      if (prizes < TurnPanel::kVideoSpins) {
        TakePrize();
        continue;
      }
      break;
    }
    Frame(0.1f);
  }
  ASSERT_EQ(prizes, TurnPanel::kVideoSpins);
  // Coins and brawns can be added together because the test starts with neither, and the number in
  // the dialog is the amount paid in either kind.
  EXPECT_EQ(Wallet::Coins() + Wallet::Brawns(), paid) << "five prizes, each paid once, nothing charged";
  EXPECT_EQ(platform::Log::Count(TurnPanel::kDoneLog), 0u);
  TakePrize();
  Frame();
  EXPECT_TRUE(Live(wheel->adDrawBtn) && Live(wheel->coinDrawBtn) && Live(wheel->closeBtn));
  EXPECT_EQ(platform::Log::Count(TurnPanel::kDoneLog), 1u);
  // Another full spin's time, in which a spin too many would show itself.
  Run(TurnPanel::kSpinSeconds, 0.1f);
  EXPECT_FALSE(wheel->sequence.IsActive()) << "no sixth spin";
}

TEST_F(DrawPanelsTest, AWheelPrizeReplacedInTheDialogStillFreesTheWheel) {
  Keys::HoltCoins.Set(500);
  TurnPanel* wheel = OpenWheel();
  wheel->PlayTurn();
  Run(TurnPanel::kSpinSeconds + 0.1f, 0.1f);
  ASSERT_NE(ui().GetPanel<TipsPanel>(), nullptr);
  int other = 0;
  // Another prize comes while the wheel's is on show (a lucky bag, say).
  ui().GetPanel<TipsPanel>()->UpdateContext(TipsPanel::kCoins, 7, [&other] { ++other; });
  // The dialog serves one prize at a time. Replacing the wheel's prize must still run the wheel's
  // own callback, or Drawflag would stay down and the buttons dead for good.
  EXPECT_TRUE(wheel->Drawflag) << "the wheel's prize counts as taken";
  EXPECT_TRUE(Live(wheel->coinDrawBtn));
  // The tap now belongs to the second prize, whose callback must run exactly once.
  TakePrize();
  EXPECT_EQ(other, 1);
}

TEST_F(DrawPanelsTest, AVideoAnsweredAfterTheWheelClosedPlaysItsFiveSpinsOnAWheelOpenedAgain) {
  TurnPanel* wheel = OpenWheel();
  wheel->AdPlayTurn();
  // Closed while the video is still unanswered, so the answer finds no wheel and the old pointer
  // must not be used again.
  Close([] { UIManager::Instance().HidePanel<TurnPanel>(); });
  ASSERT_EQ(ui().GetPanel<TurnPanel>(), nullptr);
  Answer(true);
  TurnPanel* again = ui().GetPanel<TurnPanel>();
  ASSERT_NE(again, nullptr) << "the wheel comes back for the spins";
  EXPECT_EQ(TurnPanel::SpinsOwed(), TurnPanel::kVideoSpins);
  Frame();
  EXPECT_TRUE(again->sequence.IsActive());
  EXPECT_FALSE(AnyLive(*again));
  Run(TurnPanel::kSpinSeconds + 0.1f, 0.1f);
  // A spin leaves the count when it has played, not when it starts: five are owed while the first
  // one turns and four after it.
  EXPECT_EQ(TurnPanel::SpinsOwed(), TurnPanel::kVideoSpins - 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Back closes the wheel in the middle of a video's spins (its close button is
// dead then, the back key is not): every spin still owed plays, once each, on
// the wheel opened again.
TEST_F(DrawPanelsTest, BackDuringAVideosSpinsLeavesEveryOwedSpinToTheReopenedWheel) {
  TurnPanel* wheel = OpenWheel();
  wheel->AdPlayTurn();
  Answer(true);
  Run(1, 0.1f);  // the first spin is under way
  ASSERT_TRUE(wheel->sequence.IsActive());
  // Press returns true when something took the key.
  EXPECT_TRUE(game::BackKey::Press());
  Run(1, 0.1f);
  ASSERT_EQ(ui().GetPanel<TurnPanel>(), nullptr) << "back closed the wheel";
  // The spin that was cut short has paid nothing, so it is still owed and the count stays at five.
  ASSERT_EQ(TurnPanel::SpinsOwed(), TurnPanel::kVideoSpins);

  wheel = OpenWheel();
  int spins = 0;
  int32_t paid = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    if (TipsPanel* tips = ui().GetPanel<TipsPanel>(); tips && !tips->isHiding()) {
      ++spins;
      paid += std::stoi(tips->countText->text);
      TakePrize();
      continue;
    }
    // A wheel at rest is not enough to stop on, since it may still owe spins; both must hold.
    if (!wheel->sequence.IsActive() && TurnPanel::SpinsOwed() == 0) break;
    Frame(0.1f);
  }
  EXPECT_EQ(spins, TurnPanel::kVideoSpins);
  EXPECT_EQ(TurnPanel::SpinsOwed(), 0);
  EXPECT_EQ(Wallet::Coins() + Wallet::Brawns(), paid) << "each spin paid once";
  EXPECT_TRUE(Live(wheel->adDrawBtn) && Live(wheel->coinDrawBtn) && Live(wheel->closeBtn));
  EXPECT_EQ(platform::Log::Count(TurnPanel::kDoneLog), 1u);
}

// The video asked for at home and answered once a battle has begun: no wheel
// opens over the fight, and the five spins play on the home page's next wheel.
TEST_F(DrawPanelsTest, AVideoAnsweredDuringABattleKeepsItsSpinsForTheHomePagesWheel) {
  TurnPanel* wheel = OpenWheel();
  wheel->AdPlayTurn();
  Close([] { UIManager::Instance().HidePanel<TurnPanel>(); });
  // An object with a GameManager is all this test needs for a battle to count as running.
  platform::GameObject* battle = platform::GameObject::Create("GameManager");
  battle->AddComponent<game::GameManager>();
  Answer(true);
  Frame();
  EXPECT_EQ(ui().GetPanel<TurnPanel>(), nullptr) << "no wheel over the battle";
  EXPECT_EQ(TurnPanel::SpinsOwed(), TurnPanel::kVideoSpins);
  // The frame after Destroy lets the battle go before the wheel is opened.
  platform::Destroy(battle);
  Frame();

  // No tap is needed: opening the wheel starts the owed spins within its first frame.
  wheel = OpenWheel();
  EXPECT_TRUE(wheel->sequence.IsActive()) << "back home, the wheel plays what it owes";
  Run(TurnPanel::kSpinSeconds + 0.1f, 0.1f);
  EXPECT_EQ(TurnPanel::SpinsOwed(), TurnPanel::kVideoSpins - 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(DrawPanelsTest, SpinsPaidForInAnEarlierRunArePlayedWhenTheWheelOpensAndADamagedCountIsBounded) {
  struct Case {
    int stored;
    int spins;
  };
  // A stored 3 is played as it is, -4 counts as none, and a million is cut to two videos' worth,
  // which is 10 spins.
  for (Case c : {Case{3, 3}, Case{-4, 0}, Case{1'000'000, 2 * TurnPanel::kVideoSpins}}) {
    // Has to be stored before the wheel opens, since opening is what sets the owed spins going.
    Keys::TurnSpinsOwed.Set(c.stored);
    TurnPanel* wheel = OpenWheel();
    int spins = 0;
    for (int frame = 0; frame < 5000; ++frame) {
      if (TipsPanel* tips = ui().GetPanel<TipsPanel>(); tips && !tips->isHiding()) {
        ++spins;
        TakePrize();
        continue;
      }
      if (!wheel->sequence.IsActive() && TurnPanel::SpinsOwed() == 0) break;
      Frame(0.1f);
    }
    EXPECT_EQ(spins, c.spins) << c.stored;
    EXPECT_EQ(TurnPanel::SpinsOwed(), 0) << c.stored;
    EXPECT_TRUE(Live(wheel->coinDrawBtn)) << c.stored;
    // Each case needs a wheel of its own, so this one has to be gone before the next count is
    // stored.
    Close([] { UIManager::Instance().HidePanel<TurnPanel>(); });
  }
}

// ---- nine-grid ---------------------------------------------------------------------

int OpenedCount() {
  int n = 0;
  // IsOpened is static and asks by box id, so the count works with no grid on screen.
  for (int id = 0; id < GirdPanel::kBoxes; ++id) n += GirdPanel::IsOpened(id) ? 1 : 0;
  return n;
}
bool Shown(const platform::Handle<platform::Button>& b) { return b && b->gameObject()->activeSelf(); }

TEST_F(DrawPanelsTest, TheGridOffersTwoFreeDrawsAnOpeningWhileEightBoxesWereClosed) {
  struct Case {
    int openedBefore;
    bool free;
  };
  // The offer depends on how many boxes were open when the panel opened: with 0 or 1 open the
  // draws are free, and from 2 on only the video button shows.
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{7, false}}) {
    for (int id = 0; id < GirdPanel::kBoxes; ++id) Keys::GirdBox.Set(id, id < c.openedBefore ? 1 : 0);
    GirdPanel* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Shown(grid->freeBtn), c.free) << c.openedBefore;
    EXPECT_EQ(Shown(grid->openBtn), !c.free) << c.openedBefore;
    // dwIds holds the ids still closed: with 2 open before, 7 remain.
    EXPECT_EQ(static_cast<int>(grid->dwIds.size()), GirdPanel::kBoxes - c.openedBefore);
    for (int id = 0; id < c.openedBefore; ++id) {
      EXPECT_FALSE(grid->Items[static_cast<size_t>(id)]->box->activeSelf()) << "box " << id << " shows open";
      // Gives the opened box's picture time to grow to its full scale.
      Run(1.1f);
      EXPECT_FLOAT_EQ(grid->imgs[static_cast<size_t>(id)]->transform()->localScale().x, 1);
    }
    if (c.free) {
      grid->DrawBox();
      EXPECT_TRUE(Shown(grid->freeBtn)) << "one free draw left";
      Close([] { UIManager::Instance().HidePanel<TipsPanel>(); });
      grid->DrawBox();
      EXPECT_FALSE(Shown(grid->freeBtn));
      EXPECT_TRUE(Shown(grid->openBtn));
      // The two free draws belong to the opening, not to the total: starting with one box open,
      // the player still gets both and ends with three.
      EXPECT_EQ(OpenedCount(), c.openedBefore + 2);
      Close([] { UIManager::Instance().HidePanel<TipsPanel>(); });
    }
    Close([] { UIManager::Instance().HidePanel<GirdPanel>(); });
  }
}

TEST_F(DrawPanelsTest, EveryBoxOpensOncePaysItsPrizeAndAFullGridStaysFull) {
  GirdPanel* grid = OpenGrid();
  // What each box pays, by id. One of the two tables is 0 for every box, so their sum is the
  // number the dialog shows: 2 for box 3, 2000 for box 8.
  const std::array<int, 9> coins{100, 0, 200, 0, 300, 0, 400, 0, 2000};
  const std::array<int, 9> brawns{0, 1, 0, 2, 0, 3, 0, 4, 0};
  std::set<int> opened;
  for (int draw = 0; draw < GirdPanel::kBoxes; ++draw) {
    const int32_t c0 = Wallet::Coins(), b0 = Wallet::Brawns();
    // A copy, because the draw picks the box itself; the id that has left the list afterwards
    // tells which one it was.
    const std::vector<int> before = grid->dwIds;
    // The first two draws use up the free ones and the other seven each need a video, so both ways
    // of opening are covered.
    if (draw < 2) {
      grid->DrawBox();
    } else {
      grid->AdDrawBox();
      EXPECT_EQ(host->Last("TestADShowVideo")->text, "GirdDraw");
      Answer(true);
    }
    // Exactly one id must be gone, otherwise the search below would have no single answer to index
    // the tables with.
    ASSERT_EQ(grid->dwIds.size(), before.size() - 1);
    int id = -1;
    for (int b : before)
      if (std::find(grid->dwIds.begin(), grid->dwIds.end(), b) == grid->dwIds.end()) id = b;
    EXPECT_TRUE(opened.insert(id).second) << "box " << id << " opened twice";
    EXPECT_EQ(Keys::GirdBox.Get(id), 1);
    EXPECT_EQ(Wallet::Coins() - c0, coins[static_cast<size_t>(id)]) << id;
    EXPECT_EQ(Wallet::Brawns() - b0, brawns[static_cast<size_t>(id)]) << id;
    EXPECT_FALSE(grid->Items[static_cast<size_t>(id)]->box->activeSelf());
    TipsPanel* tips = ui().GetPanel<TipsPanel>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->countText->text, std::to_string(coins[static_cast<size_t>(id)] + brawns[static_cast<size_t>(id)]));
    EXPECT_EQ(tips->image->sprite, tips->sprites[GirdPanel::GetDrawType(id) == TipsPanel::kBrawns ? 1 : 0]);
    Close([] { UIManager::Instance().HidePanel<TipsPanel>(); });
  }
  EXPECT_EQ(OpenedCount(), 9);
  // The video is watched to the end, but with every box open there is only the alert.
  grid->AdDrawBox();
  Answer(true);
  EXPECT_EQ(LastAlert(), std::string(GirdPanel::kAllOpenedEn));
  Close([] { UIManager::Instance().HidePanel<GirdPanel>(); });

  // Opened again: all open, both buttons say so, and nothing resets.
  host->ClearSent();
  grid = OpenGrid();
  EXPECT_TRUE(grid->dwIds.empty());
  EXPECT_TRUE(Shown(grid->openBtn));
  grid->DrawBox();
  EXPECT_EQ(LastAlert(), std::string(GirdPanel::kAllOpenedEn));
  grid->AdDrawBox();
  // A failed video gives its own alert even on a full grid, so the answer is looked at before the
  // boxes are.
  Answer(false);
  EXPECT_EQ(LastAlert(), "Failed to draw lottery!");
  EXPECT_EQ(OpenedCount(), 9);
  EXPECT_EQ(ui().GetPanel<TipsPanel>(), nullptr) << "nothing more is paid";
}

TEST_F(DrawPanelsTest, AGridVideoAnsweredAfterThePanelWentOpensABoxTheStoreHasClosed) {
  // Only box 8 is left closed, which makes the draw certain and its prize of 2000 easy to tell.
  for (int id = 0; id < GirdPanel::kBoxes; ++id) Keys::GirdBox.Set(id, id == 8 ? 0 : 1);
  GirdPanel* grid = OpenGrid();
  grid->AdDrawBox();
  Close([] { UIManager::Instance().HidePanel<GirdPanel>(); });
  ASSERT_EQ(ui().GetPanel<GirdPanel>(), nullptr);
  // With the panel gone, the box to open has to come from the stored keys, and it is marked there
  // and paid all the same.
  Answer(true);
  EXPECT_EQ(Keys::GirdBox.Get(8), 1);
  EXPECT_EQ(Wallet::Coins(), 2000);
  ASSERT_NE(ui().GetPanel<TipsPanel>(), nullptr);
  EXPECT_EQ(ui().GetPanel<TipsPanel>()->countText->text, "2000");
  Close([] { UIManager::Instance().HidePanel<TipsPanel>(); });

  // A second late answer finds nothing closed and pays nothing.
  GirdPanel::Rewarded(true);
  EXPECT_EQ(LastAlert(), std::string(GirdPanel::kAllOpenedEn));
  EXPECT_EQ(Wallet::Coins(), 2000);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(DrawPanelsTest, AGridOpenedElsewhereMeanwhileNeverPaysABoxTwice) {
  GirdPanel* grid = OpenGrid();
  // Every box but one opened behind this panel's back (a late answer, another run).
  for (int id = 0; id < GirdPanel::kBoxes; ++id) Keys::GirdBox.Set(id, id == 4 ? 0 : 1);
  // The panel's list was filled when it opened and still names all nine boxes. The draw has to go
  // by the stored keys, or it could pay for one already open.
  grid->DrawBox();
  EXPECT_EQ(Wallet::Coins(), 300) << "only box 4 could pay";
  // The ids opened elsewhere have left the list too, not only the one just drawn.
  EXPECT_TRUE(grid->dwIds.empty());
  Close([] { UIManager::Instance().HidePanel<TipsPanel>(); });
  grid->DrawBox();
  EXPECT_EQ(LastAlert(), std::string(GirdPanel::kAllOpenedEn));
  EXPECT_EQ(Wallet::Coins(), 300);
}

}  // namespace
