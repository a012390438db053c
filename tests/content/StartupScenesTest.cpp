// The road from launch to the home scene as the content builds it: the first
// scene makes the run's objects once (the host hears "onReady" once), the start
// scene's bar loads "Menu" and fades out over it, a missing "Menu" leaves the
// start screen with one line, and every panel fits 16:9, 2:1 and 4:3 screens
// in both languages, the home page, its gift dialogs and the map among them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "audio/BKMusic.h"
#include "battle/GameLevelSetup.h"
#include "battle/GameMode.h"
#include "common/SceneNames.h"
#include "content/HomeScene.h"
#include "home/GiftPanels.h"
#include "home/GirdPanel.h"
#include "home/LoadPanel.h"
#include "home/MainPanel.h"
#include "home/MapPanel.h"
#include "platform/store/Prefs.h"
#include "panels/MsgPanel.h"
#include "home/StartPanel.h"
#include "panels/TipsPanel.h"
#include "home/TurnPanel.h"
#include "panels/UIManager.h"
#include "host/ClientIdeMessage.h"
#include "host/JPPDetails.h"
#include "localisation/LanguageManager.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

using game::UIManager;
using platform::GameObject;
using platform::SceneManager;

class StartupScenesTest : public content_test::HostedTest {
 protected:
  void SetUp() override {
    HostedTest::SetUp();
    std::string error;
    ASSERT_TRUE(game::RegisterContent(error)) << error;
  }
  void TearDown() override {
    game::LanguageManager::mLanguage = game::Language::English;
    HostedTest::TearDown();
  }
  template <class T>
  static size_t Count() {
    return platform::FindObjectsOfType<T>(true).size();
  }
};

TEST_F(StartupScenesTest, TheFirstSceneMakesTheRunsObjectsOnceAndTheHostHearsReadyOnce) {
  for (int round = 0; round < 2; ++round) {
    SceneManager::LoadScene(game::Scenes::PrivacyGateIndex);
    RunFor(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), game::Scenes::Start) << round;
    EXPECT_EQ(Count<game::ClientIdeMessage>(), 1u) << round;
    EXPECT_EQ(Count<game::GameMode>(), 1u) << round;
    EXPECT_EQ(Count<game::LanguageManager>(), 1u) << round;
    EXPECT_EQ(Count<game::BKMusic>(), 1u) << round;
    EXPECT_EQ(Count<game::GameLevelSetup>(), 1u) << round;
    EXPECT_EQ(host->Count("onReady"), 1u) << round;
  }
  EXPECT_FALSE(platform::Log::Contains("销毁自身")) << "no second receiver is even made";
}

TEST_F(StartupScenesTest, TheStartBarLoadsTheHomeSceneAndFadesOutOverIt) {
  // Without a home scene the bar fills, says so once and goes; the start screen stays.
  SceneManager::LoadScene(game::Scenes::PrivacyGateIndex);
  RunFor(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), game::Scenes::Start);
  EXPECT_EQ(platform::Log::Count("not registered"), 1u);
  EXPECT_EQ(UIManager::Instance().GetPanel<game::StartPanel>(), nullptr);

  SceneManager::Register(std::string(game::Scenes::Menu), 2, [](platform::Scene&) { GameObject::Create("Home"); });
  platform::TimeScale::SetRunning(0);  // as a battle's pause would leave it
  SceneManager::LoadScene(game::Scenes::StartSceneIndex);
  host->ClearSent();
  RunFor(0.2f);
  EXPECT_EQ(platform::Time::timeScale(), 1) << "the start scene runs time again";
  game::StartPanel* bar = UIManager::Instance().GetPanel<game::StartPanel>();
  ASSERT_NE(bar, nullptr);
  const float early = bar->slider->value();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 0.5f);
  EXPECT_EQ(host->Last("ADShowNative")->text, "102");
  RunFor(0.95f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), game::Scenes::Menu);
  EXPECT_EQ(host->Last("ADShowNative")->text, "144");
  EXPECT_EQ(UIManager::Instance().GetPanel<game::StartPanel>(), bar) << "fading out over the home scene";
  EXPECT_TRUE(bar->isHiding());
  RunFor(0.6f);
  EXPECT_EQ(UIManager::Instance().GetPanel<game::StartPanel>(), nullptr);
  EXPECT_EQ(platform::Log::Count("not registered"), 1u);
}

// The map's pages beside the one shown, and the full-width page pictures.
bool OnAnotherMapPage(const platform::Transform* t) {
  for (; t; t = t->parent()) {
    const std::string& n = t->gameObject()->name;
    if (n.rfind("Page", 0) == 0 && n != "Pages") return true;
    if (n == "Trail") return true;
    if (n.rfind("Level", 0) == 0 && t->parent() && t->parent()->gameObject()->name == "Pages")
      return std::stoi(n.substr(5)) > 10;
  }
  return false;
}

// What a screen of `root` does not show: what a scroll view clips, and the
// map's pages beside the one shown.
std::function<bool(const platform::Transform*)> Hidden(GameObject* root) {
  std::vector<const platform::RectTransform*> scrolled;
  for (auto* s : root->GetComponentsInChildren<platform::ScrollRect>())
    if (s->content) scrolled.push_back(s->content.get());
  return [scrolled](const platform::Transform* t) {
    for (const platform::Transform* u = t; u; u = u->parent())
      for (auto* c : scrolled)
        if (c->transform() == u) return true;
    return OnAnotherMapPage(t);
  };
}

// What of `root` reaches past the screen or is wider than its box, leaving out
// what the screen does not show.
std::vector<std::string> Overflowing(GameObject* root) { return content_test::Overflowing(root, Hidden(root)); }

// What the phones' shapes show wrong today, for the layout work to strike off
// as it mends them. The test fails on anything new, and on anything listed
// that no longer happens.
const std::vector<std::string> kPhoneProblems = {};

// A message shows over a paused screen (the map, the pause screen) and still
// closes after its seconds of real time; a second message restarts the count.
TEST_F(StartupScenesTest, AMessageClosesOnRealTimeOverAPausedGame) {
  UIManager& ui = UIManager::Instance();
  platform::TimeScale::Hold("MapPanel");
  const float gameTime = platform::Time::time();
  game::MsgPanel* msg = ui.ShowPanel<game::MsgPanel>();
  ASSERT_NE(msg, nullptr);
  msg->SendMsg("first", 2);
  RunFor(1.5f);
  msg->SendMsg("second", 2);  // counts from here
  RunFor(1.8f);
  ASSERT_EQ(ui.GetPanel<game::MsgPanel>(), msg) << "still up 1.8 s after the second message";
  EXPECT_FALSE(msg->isHiding());
  EXPECT_EQ(msg->message->text, "second");
  RunFor(0.3f);
  EXPECT_TRUE(msg->isHiding()) << "2 s of real time have passed, though no game time has";
  RunFor(0.6f);
  EXPECT_EQ(ui.GetPanel<game::MsgPanel>(), nullptr);
  EXPECT_EQ(platform::Time::time(), gameTime);
}

TEST_F(StartupScenesTest, EveryPanelFitsTheScreensInBothLanguages) {
  std::vector<std::string> phoneProblems;
  for (game::Language language : {game::Language::English, game::Language::Chinese}) {
    for (const content_test::Shape& shape : content_test::kShapes) {
      const std::string where = shape.Name() + (language == game::Language::Chinese ? " zh" : " en");
      shape.Apply();
      game::LanguageManager::mLanguage = language;
      UIManager& ui = UIManager::Instance();
      // The desktop's shapes fit; a phone's get every problem listed (below).
      auto check = [&](const std::string& what) {
        GameObject* root = ui.canvasTrans()->gameObject();
        if (!shape.phone) {
          EXPECT_EQ(Overflowing(root), std::vector<std::string>{}) << where << " " << what;
          return;
        }
        for (const std::string& p : Overflowing(root)) phoneProblems.push_back(where + " " + what + ": " + p);
        for (const std::string& p : content_test::Misplaced(root, Hidden(root)))
          phoneProblems.push_back(where + " " + what + ": " + p);
      };
      ui.ShowPanel<game::StartPanel>();
      RunFor(0.5f);
      check("start");
      UIManager::Reset();
      Frame();
      ui.ShowPanel<game::LoadPanel>();
      ui.ShowPanel<game::TipsPanel>()->UpdateContext(game::TipsPanel::kBrawns, 99999, nullptr);
      ui.ShowPanel<game::MsgPanel>()->SendMsg(game::Tr("金币不足，去赚一些吧！", "Not enough coins, earn some more!"), 5);
      RunFor(1.2f);
      check("dialogs");
      game::JPPDetails* policy = platform::FindObjectOfType<game::JPPDetails>(true);
      ASSERT_NE(policy, nullptr);
      policy->OnText(std::string(200, 'x') + "\n" + std::string(40, 'y'));
      Frame();
      check("policy");
      UIManager::Reset();
      Frame();
      game::RegisterHomeScene(30);
      // The home page with big counts and its clock, each gift dialog, the map.
      platform::Prefs::SetInt("FirstHoltValue", 1);
      platform::Prefs::SetInt("HoltCoins", 99999999);
      platform::Prefs::SetInt("Brawns", 9);
      ui.ShowPanel<game::MainPanel>();
      RunFor(0.2f);
      check("home");
      for (int gift = 0; gift < 2; ++gift) {
        if (gift == 0)
          ui.ShowPanel<game::GetCoinsPanel>();
        else
          ui.ShowPanel<game::BrawnPanel>();
        RunFor(1.2f);
        check("gift " + std::to_string(gift));
        ui.HidePanel<game::GetCoinsPanel>();
        ui.HidePanel<game::BrawnPanel>();
        RunFor(0.6f);
      }
      // The prize wheel, and the grid with every prize uncovered.
      ui.ShowPanel<game::TurnPanel>();
      RunFor(1.2f);
      check("wheel");
      ui.HidePanel<game::TurnPanel>();
      for (int id = 0; id < game::GirdPanel::kBoxes; ++id) platform::Prefs::SetInt("GirdBox" + std::to_string(id), 1);
      ui.ShowPanel<game::GirdPanel>();
      RunFor(1.2f);
      check("grid");
      UIManager::Reset();
      Frame();
      ui.ShowPanel<game::MapPanel>();
      RunFor(0.5f);
      check("map");
      UIManager::Reset();
      Frame();
    }
  }
  platform::Screen::SetSafeArea({});
  content_test::ExpectPhoneProblems(phoneProblems, kPhoneProblems);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
