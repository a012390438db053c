// The road from launch to the home scene as the content builds it: the first
// scene makes the run's objects once (the host hears "onReady" once), the start
// scene's bar loads "Menu" and fades out over it, a missing "Menu" leaves the
// start screen with one line, and every panel fits 16:9, 2:1 and 4:3 screens
// in both languages, the home page, its gift dialogs and the map among them.
#include <gtest/gtest.h>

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
  platform::Time::setTimeScale(0);  // as a battle's pause would leave it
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

// What of `root` reaches past the screen or is wider than its box, leaving out
// what a scroll view clips and the map's pages beside the one shown.
std::vector<std::string> Overflowing(GameObject* root) {
  std::vector<const platform::RectTransform*> scrolled;
  for (auto* s : root->GetComponentsInChildren<platform::ScrollRect>())
    if (s->content) scrolled.push_back(s->content.get());
  auto inside = [&scrolled](const platform::Transform* t) {
    for (; t; t = t->parent())
      for (auto* c : scrolled)
        if (c->transform() == t) return true;
    return false;
  };
  return content_test::Overflowing(root,
                                   [&](const platform::Transform* t) { return inside(t) || OnAnotherMapPage(t); });
}

TEST_F(StartupScenesTest, EveryPanelFitsTheScreensInBothLanguages) {
  for (game::Language language : {game::Language::English, game::Language::Chinese}) {
    for (auto [sw, sh] : {std::pair{1280, 720}, std::pair{1440, 720}, std::pair{1024, 768}}) {
      const std::string where = std::to_string(sw) + "x" + std::to_string(sh) +
                                (language == game::Language::Chinese ? " zh" : " en");
      platform::Screen::SetSize(sw, sh);
      game::LanguageManager::mLanguage = language;
      UIManager& ui = UIManager::Instance();
      ui.ShowPanel<game::StartPanel>();
      RunFor(0.5f);
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " start";
      UIManager::Reset();
      Frame();
      ui.ShowPanel<game::LoadPanel>();
      ui.ShowPanel<game::TipsPanel>()->UpdateContext(game::TipsPanel::kBrawns, 99999, nullptr);
      ui.ShowPanel<game::MsgPanel>()->SendMsg(game::Tr("金币不足，去赚一些吧！", "Not enough coins, earn some more!"), 5);
      RunFor(1.2f);
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " dialogs";
      game::JPPDetails* policy = platform::FindObjectOfType<game::JPPDetails>(true);
      ASSERT_NE(policy, nullptr);
      policy->OnText(std::string(200, 'x') + "\n" + std::string(40, 'y'));
      Frame();
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " policy";
      UIManager::Reset();
      Frame();
      game::RegisterHomeScene(30);
      // The home page with big counts and its clock, each gift dialog, the map.
      platform::Prefs::SetInt("FirstHoltValue", 1);
      platform::Prefs::SetInt("HoltCoins", 99999999);
      platform::Prefs::SetInt("Brawns", 9);
      ui.ShowPanel<game::MainPanel>();
      RunFor(0.2f);
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " home";
      for (int gift = 0; gift < 2; ++gift) {
        if (gift == 0)
          ui.ShowPanel<game::GetCoinsPanel>();
        else
          ui.ShowPanel<game::BrawnPanel>();
        RunFor(1.2f);
        EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " gift " << gift;
        ui.HidePanel<game::GetCoinsPanel>();
        ui.HidePanel<game::BrawnPanel>();
        RunFor(0.6f);
      }
      // The prize wheel, and the grid with every prize uncovered.
      ui.ShowPanel<game::TurnPanel>();
      RunFor(1.2f);
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " wheel";
      ui.HidePanel<game::TurnPanel>();
      for (int id = 0; id < game::GirdPanel::kBoxes; ++id) platform::Prefs::SetInt("GirdBox" + std::to_string(id), 1);
      ui.ShowPanel<game::GirdPanel>();
      RunFor(1.2f);
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " grid";
      UIManager::Reset();
      Frame();
      ui.ShowPanel<game::MapPanel>();
      RunFor(0.5f);
      EXPECT_EQ(Overflowing(ui.canvasTrans()->gameObject()), std::vector<std::string>{}) << where << " map";
      UIManager::Reset();
      Frame();
    }
  }
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
