// The game's one reset puts back everything the game keeps for the process,
// and its singletons, kept in handles, read as none once their objects go.
#include "progression/GameStatics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "arsenal/BoostItemUI.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "arsenal/FuelBarController.h"
#include "arsenal/Tutorial.h"
#include "audio/BKMusic.h"
#include "audio/SoundManager.h"
#include "battle/BlackScreenUI.h"
#include "battle/GameLevelSetup.h"
#include "battle/GameManager.h"
#include "battle/GameMode.h"
#include "battle/GameTest.h"
#include "battle/LevelEnemyManager.h"
#include "battle/MenuManager.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "home/SmallDialogs.h"
#include "host/ClientIdeMessage.h"
#include "host/RewardedVideoBtn.h"
#include "localisation/LanguageManager.h"
#include "panels/NotEnoughCoins.h"
#include "panels/RewardMoment.h"
#include "platform/core/GameObject.h"
#include "progression/GlobalValue.h"
#include "progression/LevelManager.h"
#include "progression/Skins.h"
#include "progression/Upgrades.h"

namespace game {
namespace {

// One group of process-wide values: dirty moves them off their starting values, fresh tells
// whether they are back. A new static the game must reset gets a row of its own in the test below.
struct StaticCase {
  const char* reset;  // the name its .cpp registers
  std::function<void()> dirty;
  std::function<bool()> fresh;
};

class GameStaticsTest : public game_test::GameTest {};

TEST_F(GameStaticsTest, TheGamesResetPutsBackEveryStatic) {
  const std::vector<StaticCase> cases = {
      {"run-time values",
       [] {
         GlobalValue::levelPlaying = 7;
         GlobalValue::isSound = GlobalValue::isMusic = GlobalValue::isFirstOpenMainMenu = false;
       },
       [] {
         return GlobalValue::levelPlaying == 1 && GlobalValue::isSound && GlobalValue::isMusic &&
                GlobalValue::isFirstOpenMainMenu;
       }},
      {"level manager",
       [] {
         LevelManager& lm = LevelManager::Instance();
         lm.Levels.push_back(platform::GameObject::Create("Layout"));
         lm.level = lm.currentLevel = 9;
         lm.levelPPName = "Elsewhere";
       },
       [] {
         LevelManager& lm = LevelManager::Instance();
         return lm.Levels.empty() && lm.level == 1 && lm.currentLevel == 1 && lm.levelPPName == "HoltLevel";
       }},
      {"language",
       [] {
         LanguageManager::mLanguage = Language::Chinese;
         LanguageManager::isLoad = true;
       },
       [] { return LanguageManager::mLanguage == Language::English && !LanguageManager::isLoad; }},
      {"reward sound", [] { RewardedVideoBtn::playSfx = [](const platform::AudioClipRef&, platform::Component&) {}; },
       [] { return !RewardedVideoBtn::playSfx; }},
      {"settings reopen", [] { SettingPanel::reopenAfterReload = true; },
       [] { return !SettingPanel::reopenAfterReload; }},
      {"economy",
       [] {
         Economy e;
         // The cap alone is enough: after the reset there must be no economy, and the prices must
         // read zero again.
         e.brawns.BrawnsMax = 10;
         Upgrades::SetEconomy(e);
       },
       [] { return !Upgrades::HasEconomy() && Upgrades::Prices().brawns.BrawnsMax == 0; }},
      {"skin catalog",
       [] {
         SkinCatalog catalog;
         // Two prices give the family items to count; with the catalog forgotten the count must be
         // zero.
         catalog.prices[static_cast<size_t>(SkinFamily::Fortress)] = {0, 100};
         Skins::SetCatalog(catalog);
       },
       [] { return Skins::Count(SkinFamily::Fortress) == 0; }},
      {"reward moments",
       [] {
         // Static, so the hold outlives this function and is still there when the reset runs; a
         // local one would be destroyed on return.
         static RewardHold held;  // a prize left waiting when the run ended
         held = RewardHold(Currency::Coins);
       },
       [] { return !RewardMoment::Held(Currency::Coins); }},
  };
  // Everything is made dirty before the single reset, so one call has to restore all the groups
  // together.
  for (const StaticCase& c : cases) c.dirty();
  // Shows that the dirtying took hold; if the values had never moved, the checks after the reset
  // would pass without it doing anything.
  ASSERT_FALSE(cases[0].fresh());
  ResetGameStatics();
  const std::vector<std::string> names = platform::RegisteredResets(platform::ResetScope::Game);
  for (const StaticCase& c : cases) {
    SCOPED_TRACE(c.reset);
    // Ties the row to a reset registered under that name in the game's scope, so a renamed or
    // dropped registration fails here even if the values happen to look right.
    EXPECT_NE(std::find(names.begin(), names.end(), c.reset), names.end()) << "registered";
    EXPECT_TRUE(c.fresh());
  }
}

// A singleton's component and the instance it reads.
struct Singleton {
  const char* name;
  std::function<platform::Component*()> make;
  std::function<platform::Component*()> instance;
};

// Builds the row for a component whose accessor is a static function returning T*. The lambdas
// turn both results into Component pointers, so accessors of different types fit in one list.
// ClientIdeMessage is written out by hand below, as it has its own Create and keeps its instance
// in a handle rather than behind a function.
template <class T>
Singleton Of(const char* name, T* (*instance)()) {
  return {name, [name] { return platform::GameObject::Create(name)->AddComponent<T>(); },
          [instance] { return instance(); }};
}

TEST_F(GameStaticsTest, EverySingletonReadsAsNoneOnceItsObjectIsGone) {
  const std::vector<Singleton> all = {
      Of<GameLevelSetup>("GameLevelSetup", &GameLevelSetup::Instance),
      Of<MenuManager>("MenuManager", &MenuManager::Instance),
      Of<BlackScreenUI>("BlackScreenUI", &BlackScreenUI::instance),
      Of<GameMode>("GameMode", &GameMode::Instance),
      Of<LevelEnemyManager>("LevelEnemyManager", &LevelEnemyManager::Instance),
      Of<GameManager>("GameManager", &GameManager::Instance),
      Of<SpawnSystemHelper>("SpawnSystemHelper", &SpawnSystemHelper::instance),
      Of<FloatingTextManager>("FloatingTextManager", &FloatingTextManager::Instance),
      Of<BoostItemUI>("BoostItemUI", &BoostItemUI::Instance),
      Of<Tutorial>("Tutorial", &Tutorial::Instance),
      Of<FuelBarController>("FuelBarController", &FuelBarController::Instance),
      Of<CrossbowShootPointBtn>("CrossbowShootPointBtn", &CrossbowShootPointBtn::Instance),
      Of<BKMusic>("BKMusic", &BKMusic::Instance),
      Of<SoundManager>("SoundManager", &SoundManager::Instance),
      Of<NotEnoughCoins>("NotEnoughCoins", &NotEnoughCoins::Instance),
      {"ClientIdeMessage", [] { return ClientIdeMessage::Create(); }, [] { return ClientIdeMessage::Instance.get(); }},
  };
  // Half go with a destroy in the middle of a run, half with the engine.
  std::vector<platform::Component*> made;
  // All of them exist side by side before the first check, so each accessor must find its own
  // component among the others. After the destroys these pointers serve only for comparison and
  // must not be followed.
  for (const Singleton& s : all) made.push_back(s.make());
  Frame();  // some take the part in Start
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].name);
    EXPECT_EQ(all[i].instance(), made[i]);
    // Even places go here, eight of the sixteen; the odd ones stay alive until the engine is torn
    // down.
    if (i % 2 == 0) platform::Destroy(made[i]->gameObject());
  }
  // Lets the destroys take effect before the accessors are read again.
  Frame();
  for (size_t i = 0; i < all.size(); i += 2) {
    SCOPED_TRACE(all[i].name);
    EXPECT_EQ(all[i].instance(), nullptr);
  }
  // Ends the engine while the test is still running, taking the remaining objects with it, so the
  // accessors can be read with no engine left.
  engine.reset();
  for (const Singleton& s : all) {
    SCOPED_TRACE(s.name);
    // A plain static pointer would still hold the old address here; reading null is what lets
    // callers test for a missing singleton after a scene or a run has ended.
    EXPECT_EQ(s.instance(), nullptr);
  }
}

}  // namespace
}  // namespace game
