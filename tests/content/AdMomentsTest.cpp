// The moments of the game the host hears of as ad placements, one row each:
// what the player does, and the exact host messages that moment sends, in
// order, as the placement table and each screen's own steps give them. A
// moment that stops announcing itself (or announces the wrong placement)
// fails here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "battle/BattlePanels.h"
#include "battle/MenuManager.h"
#include "home/Level.h"
#include "home/LoadPanel.h"
#include "home/MainPanel.h"
#include "home/MapControllerUI.h"
#include "home/MapPanel.h"
#include "home/ShopItems.h"
#include "home/ShopPanels.h"
#include "home/SmallDialogs.h"
#include "home/StartPanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "platform/core/GameObject.h"
#include "progression/Keys.h"

namespace {

using game::UIManager;
using Messages = std::vector<std::pair<std::string, std::string>>;

// Sent() works as a view over the host's log: it filters when read and clears nothing, so the span
// a check covers starts at the last host->ClearSent().
class AdMomentsTest : public content_test::HomeTest {
 protected:
  // The host messages sent since the last clear, alerts and channel questions left out.
  Messages Sent() const {
    Messages out;
    // Order and repeats are kept, so a placement sent twice shows up as two entries and fails the
    // comparison.
    for (const platform::SentMessage& m : host->sent())
      if (m.name != "ADShowAlert" && m.name != "onChannelInfo") out.emplace_back(m.name, m.text);
    return out;
  }
  template <class T>
  static T* Find() {
    // Callers use the result at once without a null check, so a row's before step must already
    // have brought the object's screen up.
    return platform::FindObjectOfType<T>(true);
  }
};

// The expected list is compared as a whole and in order. An empty list is a real expectation too:
// taking the prize dialog must send nothing.
struct Moment {
  const char* name;
  std::function<void()> before;  // brings the screen up (frames run after it)
  std::function<void()> act;     // the player's moment; no frame runs after it
  Messages expected;
};

// Each pair is a message name and its text, and both halves must match. The win and lost
// placements go out under a different name from the other numbered ones, so the right number under
// the wrong name still fails.
const std::pair<std::string, std::string> kCom{"ADShowNative", "101"}, kInterstitial{"TestADInterstitial", ""},
    kLoad{"ADShowNative", "102"}, kLoadEnd{"ADShowNative", "144"}, kWin{"TestADShowNative", "103"},
    kLost{"TestADShowNative", "104"}, kLevelChoose{"ADShowNative", "105"}, kHome{"ADShowNative", "106"},
    kInGame{"ADShowNative", "108"}, kStartToGame{"ADShowNative", "110"}, kQuit{"ADShowQuit", ""};

TEST_F(AdMomentsTest, EachScreenMomentSendsItsPlacements) {
  UIManager& ui = UIManager::Instance();
  auto none = [] {};
  // Shared by reference between battleMenu and the clean-up at the end of the loop; null means the
  // current row made no menu.
  platform::GameObject* menu = nullptr;
  auto battleMenu = [&menu] {
    menu = platform::GameObject::Create("MenuManager");
    menu->AddComponent<game::MenuManager>();
  };
  const std::vector<Moment> moments = {
      {"the win panel shows", none, [&] { ui.ShowPanel<game::WinPanel>(); }, {{"onReqOperate", "3"}, kWin}},
      {"the win panel's Home", [&] { ui.ShowPanel<game::WinPanel>(); },
       [&] { ui.GetPanel<game::WinPanel>()->GoHome(); }, {kInGame, kHome}},
      {"the lost panel shows", none, [&] { ui.ShowPanel<game::LostPanel>(); }, {{"onReqOperate", "4"}, kLost}},
      {"the lost panel's Home", [&] { ui.ShowPanel<game::LostPanel>(); },
       [&] { ui.GetPanel<game::LostPanel>()->GoHome(); }, {kInGame, kHome}},
      {"the pause screen shows", none, [&] { ui.ShowPanel<game::PausePanel>(); }, {kCom, kInterstitial}},
      {"the pause screen resumes", [&] { ui.ShowPanel<game::PausePanel>(); },
       [&] { ui.GetPanel<game::PausePanel>()->Resume(); }, {kInGame}},
      {"the battle's pause screen shows", battleMenu, [&] { ui.ShowPanel<game::PausePanel>(); },
       {kCom, kInterstitial}},
      {"the battle's pause screen resumes", [&] {
         // The menu has to exist before the panel shows, so that this is the pause screen of a
         // battle and not the bare one of the rows above.
         battleMenu();
         ui.ShowPanel<game::PausePanel>();
       },
       [&] { ui.GetPanel<game::PausePanel>()->Resume(); }, {kInGame}},
      {"a boost refused for coins", [&] {
         // This row and the next press the same button; only the purse differs. With 0 coins the
         // purchase is refused, with 1,000,000 it goes through, and each outcome has its own
         // placement.
         game::Keys::HoltCoins.Set(0);
         ui.ShowPanel<game::BoosterPanel>();
       },
       [&] { Find<game::ShopItemReward>()->UseCoin(); }, {kCom}},
      {"a boost bought", [&] {
         game::Keys::HoltCoins.Set(1'000'000);
         ui.ShowPanel<game::BoosterPanel>();
       },
       [&] { Find<game::ShopItemReward>()->UseCoin(); }, {kInGame}},
      {"the map shows", none, [&] { ui.ShowPanel<game::MapPanel>(); }, {kCom, kInterstitial}},
      {"the map pages forward", [&] { ui.ShowPanel<game::MapPanel>(); },
       [&] { Find<game::MapControllerUI>()->Next(); }, {kLevelChoose}},
      {"the map pages back", [&] {
         ui.ShowPanel<game::MapPanel>();
       },
       [&] { Find<game::MapControllerUI>()->Pre(); }, {kLevelChoose}},
      {"a level starts", [&] { ui.ShowPanel<game::MapPanel>(); }, [&] { Find<game::Level>()->Play(); },
       {kStartToGame, kInGame}},
      {"the map's back", [&] { ui.ShowPanel<game::MapPanel>(); },
       [&] { ui.GetPanel<game::MapPanel>()->Back(); }, {kInGame, kHome}},
      {"the home page shows", none, [&] { ui.ShowPanel<game::MainPanel>(); }, {kHome}},
      {"the start bar starts", none, [&] {
         // The frame is part of the moment here, so messages sent while the bar takes its first
         // step are counted as well.
         ui.ShowPanel<game::StartPanel>();
         Frame();
       },
       {kLoad}},
      {"a prize dialog shows", none, [&] { ui.ShowPanel<game::TipsPanel>(); }, {kCom}},
      {"the prize dialog is taken", [&] { ui.ShowPanel<game::TipsPanel>(); },
       [&] { ui.GetPanel<game::TipsPanel>()->getBtn->onClick.Invoke(); }, {}},
      {"the exit question's yes", [&] { ui.ShowPanel<game::ExitPanel>(); },
       [&] { ui.GetPanel<game::ExitPanel>()->ExitGame(); }, {kQuit}},
      {"the settings close", [&] { ui.ShowPanel<game::SettingPanel>(); },
       [&] { UIManager::Instance().HidePanel<game::SettingPanel>(); }, {kHome}},
  };
  for (const Moment& m : moments) {
    m.before();
    RunFor(1);
    // Clearing after the set-up leaves only what act sends. For the win panel's Home, showing the
    // panel has already sent its own two messages; they are dropped here, and just the two from
    // GoHome remain.
    host->ClearSent();
    m.act();
    // A failed row does not stop the loop, so one run reports every wrong moment by name.
    EXPECT_EQ(Sent(), m.expected) << m.name;
    // The pointer is set to null as the menu is destroyed, so a later row without a menu does not
    // destroy it a second time.
    if (menu) platform::Destroy(std::exchange(menu, nullptr));
    // All rows share one engine, so the panels are reset and a frame is run before the next row
    // sets up its own screen.
    UIManager::Reset();
    Frame();
  }
  // Checked once for the whole table; comparing with an empty list prints the logged errors
  // themselves on failure.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
