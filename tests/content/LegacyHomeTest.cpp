// The earlier home screen's controller, carried by a scene of its own: its
// groups, the host moments of each operation, the second coin balance, a
// level of its map starting the battle through its loading bar; and the map's
// unlock-all shortcut, which only a developer's run has.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "battle/MainMenuHomeScene.h"
#include "common/SceneNames.h"
#include "home/Level.h"
#include "home/MapControllerUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace {

using game::GlobalValue;
using game::MainMenuHomeScene;
using Messages = std::vector<std::pair<std::string, std::string>>;

// The controller is put together by hand with just the parts it drives, so no other page takes
// part. A test then calls its operations as the buttons would and compares the groups, labels and
// host messages. Stored balances and the passed level are set beforehand, and a frame is run where
// the controller needs one to catch up.
class LegacyHomeTest : public content_test::HomeTest {
 protected:
  // The controller with its four groups (all showing, as authored), two coin
  // labels, the toggle pictures and the loading bar's label.
  MainMenuHomeScene* Build() {
    platform::GameObject* root = platform::GameObject::Create("LegacyHome");
    root->SetActive(false);  // its parts exist before it wakes
    auto* home = root->AddComponent<MainMenuHomeScene>();
    // Makes a named child of the root. It serves for the groups and also for the objects that
    // carry the labels and pictures, so everything goes with the root.
    auto group = [root](const char* name) {
      platform::GameObject* g = platform::GameObject::Create(name);
      g->transform()->SetParent(root->transform());
      return platform::Handle<platform::GameObject>(g);
    };
    home->MapUI = group("Map");
    home->ShopUI = group("Shop");
    home->Settings = group("Settings");
    home->Loading = group("Loading");
    // Two labels, so that a controller updating just the first would be noticed.
    for (int i = 0; i < 2; ++i) home->coinTxt.push_back(group("Coins")->AddComponent<platform::Text>());
    home->soundImage = group("Sound")->AddComponent<platform::Image>();
    home->musicImage = group("Music")->AddComponent<platform::Image>();
    // Short stand-alone names are enough: the tests read back which of the two was chosen and draw
    // nothing.
    home->soundImageOn = "on";
    home->soundImageOff = "off";
    home->musicImageOn = "on";
    home->musicImageOff = "off";
    home->progressText = group("Percent")->AddComponent<platform::Text>();
    // Waking happens here, with all parts assigned. The controller hides its four groups at this
    // point, which is why they may start out showing.
    root->SetActive(true);
    return home;
  }
  // Gives name and text of the messages in the order sent. Alerts and channel information are left
  // out, so a row can list exactly what its operation is expected to send.
  Messages Sent() const {
    Messages out;
    for (const platform::SentMessage& m : host->sent())
      if (m.name != "ADShowAlert" && m.name != "onChannelInfo") out.emplace_back(m.name, m.text);
    return out;
  }
  static bool On(const platform::Handle<platform::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(LegacyHomeTest, EachOperationShowsItsGroupAndTellsTheHost) {
  // This balance has its own key, separate from the HoltCoins entry used further down.
  game::Keys::Coins.Set(321);
  MainMenuHomeScene* home = Build();
  ASSERT_EQ(MainMenuHomeScene::Instance(), home);
  for (auto* g : {&home->MapUI, &home->ShopUI, &home->Settings, &home->Loading})
    EXPECT_FALSE(On(*g)) << (*g)->name << " hidden when the screen is made";
  // The coin labels are checked after a frame, since they are filled by the running screen.
  Frame();
  EXPECT_EQ(home->coinTxt[0]->text, "321");
  EXPECT_EQ(home->coinTxt[1]->text, "321");
  EXPECT_EQ(home->soundImage->sprite, "on");

  // With no group given, the visibility check is skipped and the value of shown has no meaning.
  struct Row {
    const char* what;
    std::function<void()> op;
    const platform::Handle<platform::GameObject>* group;
    bool shown;
    Messages sent;
  };
  // The rows share one controller and run in order, so each closing row starts from the group its
  // opening row showed. Opening the settings sends two messages, and their order counts.
  const std::vector<Row> rows = {
      {"map opens", [&] { home->OpenMap(true); }, &home->MapUI, true, {{"ADShowNative", "110"}}},
      {"map closes", [&] { home->OpenMap(false); }, &home->MapUI, false, {{"ADShowNative", "106"}}},
      {"shop opens", [&] { home->OpenShop(true); }, &home->ShopUI, true, {{"ADShowNative", "108"}}},
      {"shop closes", [&] { home->OpenShop(false); }, &home->ShopUI, false, {{"ADShowNative", "106"}}},
      {"settings open", [&] { home->Setting(true); }, &home->Settings, true,
       {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
      {"settings close", [&] { home->Setting(false); }, &home->Settings, false, {{"ADShowNative", "106"}}},
      {"sound off", [&] { home->TurnSound(); }, nullptr, false, {{"ADShowNative", "101"}}},
      {"music off", [&] { home->TurnMusic(); }, nullptr, false, {{"ADShowNative", "101"}}},
      {"exit", [&] { home->ExitGame(); }, nullptr, false, {{"ADShowQuit", ""}}},
  };
  for (const Row& r : rows) {
    // Emptied before the operation so that the comparison sees this row's messages alone.
    host->ClearSent();
    r.op();
    EXPECT_EQ(Sent(), r.sent) << r.what;
    Frame();  // the map waits a frame, behind the black fade
    if (r.group) {
      EXPECT_EQ(On(*r.group), r.shown) << r.what;
    }
  }
  // Both toggles began as on and were pressed once each, so both must now be off, in the stored
  // flags and in the pictures.
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_EQ(home->soundImage->sprite, "off");
  EXPECT_EQ(home->musicImage->sprite, "off");
  game::Keys::Coins.Set(400);
  Frame();
  EXPECT_EQ(home->coinTxt[1]->text, "400") << "the labels follow the balance";

  // The reset forgets the store and starts the game again from its first scene.
  platform::Prefs::SetInt("HoltCoins", 77);
  home->ResetData();
  EXPECT_FALSE(platform::Prefs::HasKey("HoltCoins"));
  Frame();
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), game::Scenes::PrivacyGate);
}

TEST_F(LegacyHomeTest, ALevelOfItsMapStartsTheBattleThroughItsLoadingBarAndNothingWithoutIt) {
  // With 2 passed, level 3 is the next one and may be played, while level 4 is still locked.
  GlobalValue::LevelPass(2);
  auto* level = platform::GameObject::Create("Level3")->AddComponent<game::Level>();
  level->level = 3;
  // No controller exists yet, so there is no loading bar to go through. The level to play must
  // keep its value of 1, and the log says why.
  level->Play(std::string(game::Scenes::Playing));
  EXPECT_EQ(GlobalValue::levelPlaying, 1) << "no earlier home screen: nothing happens";
  EXPECT_TRUE(platform::Log::Contains("no earlier home screen"));

  MainMenuHomeScene* home = Build();
  Frame();
  auto* locked = platform::GameObject::Create("Level4")->AddComponent<game::Level>();
  locked->level = 4;
  // The controller is there this time, so the lock is the one thing that can keep the loading
  // group hidden.
  locked->Play(std::string(game::Scenes::Playing));
  EXPECT_FALSE(On(home->Loading)) << "a locked level never starts";

  level->Play(std::string(game::Scenes::Playing));
  EXPECT_EQ(GlobalValue::levelPlaying, 3);
  EXPECT_TRUE(On(home->Loading));
  EXPECT_EQ(home->progressText->text, "0%");
  // A second load must not be started beside the first; the count of the log line at the end
  // proves that the scene was loaded once.
  home->LoadScene();  // a second press while it loads
  RunFor(0.25f);
  // Copied, because the label changes and then goes away with the scene. The test fixes no exact
  // figure, only that the bar is somewhere between its ends.
  const std::string halfWay = home->progressText->text;
  EXPECT_NE(halfWay, "0%");
  EXPECT_NE(halfWay, "100%");
  RunFor(1);
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), game::Scenes::Playing);
  EXPECT_EQ(platform::Log::Count("Scene 'Playing' loaded"), 1u);
}

TEST_F(LegacyHomeTest, UnlockingEveryLevelIsOnlyADevelopersShortcut) {
  GlobalValue::LevelPass(4);
  auto* map = platform::GameObject::Create("Map")->AddComponent<game::MapControllerUI>();
  // In an ordinary run the call is refused: the passed level stays at 4 and the log gives the
  // reason.
  map->UnlockAllLevels();
  EXPECT_EQ(GlobalValue::LevelPass(), 4);
  EXPECT_TRUE(platform::Log::Contains("developer's shortcut"));

  // The shortcut adds 1000 to the passed level, so 4 becomes 1004. Starting 10 below the highest
  // level allowed, the sum would overshoot by 990 and is held at that limit.
  for (auto [passed, after] : {std::pair{4, 1004}, std::pair{game::Keys::kMostLevelReached - 10, game::Keys::kMostLevelReached}}) {
    // Each pair gets a fresh developer's run. The content and the home scene are registered again
    // after the restart, before the menu is loaded.
    Restart(true);
    std::string error;
    ASSERT_TRUE(game::RegisterContent(error)) << error;
    game::RegisterHomeScene(30);
    platform::SceneManager::LoadScene(game::Scenes::Menu);
    Frame();
    GlobalValue::LevelPass(passed);
    // A handle and not a plain pointer, because the object is destroyed by the scene's restart and
    // the handle can then be asked whether it is gone.
    platform::Handle<game::MapControllerUI> dev(platform::GameObject::Create("Map")->AddComponent<game::MapControllerUI>());
    dev->UnlockAllLevels();
    EXPECT_EQ(GlobalValue::LevelPass(), after) << passed;
    // The passed level is stored at once, but the scene starts again on the next frame.
    Frame();
    EXPECT_FALSE(dev) << "the scene started again";
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), game::Scenes::Menu);
  }
}

}  // namespace
