// The battle scene as it is built: every working part is in place and wired,
// the slots open by level, the first level teaches, and a whole battle runs
// with nothing missing from the pool or the scene.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "arsenal/BoostItemUI.h"
#include "arsenal/FuelBarController.h"
#include "arsenal/Tutorial.h"
#include "battle/BattlePanels.h"
#include "battle/GameManager.h"
#include "battle/LevelEnemyManager.h"
#include "battle/MenuManager.h"
#include "common/SceneNames.h"
#include "content/BattleScene.h"
#include "content/WallLook.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "panels/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"
#include "arsenal/AddAndUpgradePlayer.h"

namespace {

using content_test::ContentTest;

// Each test enters the scene through Open, lets the clock run, and then reads the parts from
// BattleSceneIndex or from their own singletons. The level and the wallet are shared global state,
// so a test sets them before the frames that are to see them.
class BattleSceneTest : public ContentTest {
 protected:
  // Takes the way the game takes: register the content, choose the level, load the scene, then let
  // two frames build it. The reference belongs to the scene just loaded, so after another
  // LoadScene it has to be fetched again from Instance().
  game::BattleSceneIndex& Open(int level) {
    Register();
    game::GlobalValue::levelPlaying = level;
    platform::SceneManager::LoadScene(game::Scenes::Playing);
    Frame();
    Frame();
    game::BattleSceneIndex* index = game::BattleSceneIndex::Instance();
    EXPECT_NE(index, nullptr);
    return *index;
  }
  static int OpenSlots(const game::BattleSceneIndex& index) {
    int n = 0;
    // The conditional binds looser than &&, so this adds 1 only for a slot that exists and is
    // enabled; a null slot counts as closed.
    for (auto& s : index.slots) n += s && s->enabled() ? 1 : 0;
    return n;
  }
};

TEST_F(BattleSceneTest, EveryPartIsInPlaceAndWired) {
  game::BattleSceneIndex& index = Open(1);
  EXPECT_TRUE(index.fortress && index.crossbow && index.touchArea);
  EXPECT_TRUE(index.grenadeButton && index.flameButton && index.boostToggle);
  EXPECT_TRUE(index.lightningButton && index.poisonButton && index.freezeButton);
  EXPECT_TRUE(index.autoAimButton && index.nextButton && index.failRestartButton);
  // Fixes the number of slots, which the level test relies on when it expects 3 open at level 30.
  ASSERT_EQ(index.slots.size(), 3u);
  game::MenuManager* menu = game::MenuManager::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->UI && menu->VictotyUI && menu->FailUI && menu->LoadingUI);
  EXPECT_TRUE(menu->uiControl && menu->slider && menu->progressText);
  // The || inside EXPECT_FALSE makes the check fail if either end screen is showing, not only if
  // both are.
  EXPECT_FALSE(menu->VictotyUI->activeSelf() || menu->FailUI->activeSelf());
  // The level label and the pause button are the top bar's; the pause screen is a panel.
  EXPECT_FALSE(menu->PauseUI || menu->levelTxt);
  game::GamePanel* bar = game::UIManager::Instance().GetPanel<game::GamePanel>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->pauseBtn && bar->LevelName);
  EXPECT_EQ(bar->LevelName->text, "LV1");
  ASSERT_NE(game::FloatingTextManager::Instance(), nullptr);
  EXPECT_NE(game::FloatingTextManager::Instance()->FloatingText, nullptr);
  EXPECT_NE(game::BoostItemUI::Instance(), nullptr);
  EXPECT_NE(game::FuelBarController::Instance(), nullptr);
  EXPECT_FALSE(game::LevelEnemyManager::Instance()->spawnPositions.empty());
  // The battle starts a second in.
  Run(1.2f);
  // 1.2 s have passed since the build, 0.2 s more than the start delay, so a small change in frame
  // timing does not upset the check.
  EXPECT_EQ(game::GameManager::Instance()->State(), game::GameState::Playing);
  EXPECT_TRUE(menu->UI->activeSelf());
}

// The steps are level 1 with one slot, level 3 with two and level 30 with all three. A change to
// the opening levels has to keep these three points or change them here.
TEST_F(BattleSceneTest, SlotsOpenWithTheLevels) {
  EXPECT_EQ(OpenSlots(Open(1)), 1);
  Run(0.1f);
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  // Set after LoadScene on purpose or not, the level still counts: it is read while the following
  // frames build the scene, which is why two slots are expected and not level 1's one.
  game::GlobalValue::levelPlaying = 3;
  Frame();
  Frame();
  EXPECT_EQ(OpenSlots(*game::BattleSceneIndex::Instance()), 2);
  game::GlobalValue::levelPlaying = 30;
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  Frame();
  Frame();
  EXPECT_EQ(OpenSlots(*game::BattleSceneIndex::Instance()), 3);
}

// Level 2 still has a Tutorial instance; it is idle and its container hidden. Code that looks for
// the tutorial must therefore ask isWorking and not merely whether the instance exists.
TEST_F(BattleSceneTest, TheFirstLevelTeachesTheThrowsAndLaterLevelsDoNot) {
  Open(1);
  Run(1.5f);  // the HUD, and the hint on it, show a second in
  ASSERT_NE(game::Tutorial::Instance(), nullptr);
  EXPECT_TRUE(game::Tutorial::Instance()->isWorking);
  EXPECT_TRUE(game::Tutorial::Instance()->tutContainer->activeInHierarchy());
  game::GlobalValue::levelPlaying = 2;
  platform::SceneManager::LoadScene(game::Scenes::Playing);
  Frame();
  Run(1.5f);
  ASSERT_NE(game::Tutorial::Instance(), nullptr);
  EXPECT_FALSE(game::Tutorial::Instance()->isWorking);
  EXPECT_FALSE(game::Tutorial::Instance()->tutContainer->activeInHierarchy());
}

TEST_F(BattleSceneTest, TheWallShowsTheHealthLeft) {
  // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses. The
  // lower edge is pinned exactly: a share of 0.2 is still cracked, 0.19 is ruined.
  EXPECT_STREQ(game::WallLook::PictureFor(0.9f), "sprites/fortress/wall_intact");
  EXPECT_STREQ(game::WallLook::PictureFor(0.5f), "sprites/fortress/wall_cracked");
  EXPECT_STREQ(game::WallLook::PictureFor(0.2f), "sprites/fortress/wall_cracked");
  EXPECT_STREQ(game::WallLook::PictureFor(0.19f), "sprites/fortress/wall_ruined");
  game::BattleSceneIndex& index = Open(2);
  Run(1.2f);
  // The hit has to leave the level 2 fortress in the cracked band, so the 700 depends on its full
  // health and must move with it if that is rebalanced.
  index.fortress->TakeDamage(700, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NORMAL);
  Frame();
  auto* look = platform::FindObjectOfType<game::WallLook>();
  ASSERT_NE(look, nullptr);
  ASSERT_FALSE(look->pieces.empty());
  EXPECT_EQ(look->pieces[0]->sprite, "sprites/fortress/wall_cracked");
}

// The burst of a hire is drawn over the wall and everything on it, so the
// player sees it; its sparkles too.
TEST_F(BattleSceneTest, TheHireBurstIsDrawnOverTheWall) {
  game::BattleSceneIndex& index = Open(1);
  Run(1.2f);
  // The coins come before the touch, because the hire is paid from the wallet.
  game::Wallet::Earn(game::Currency::Coins, 500);
  game::AddAndUpgradePlayer* slot = nullptr;
  for (auto& s : index.slots)
    if (s && s->enabled()) slot = s.get();
  ASSERT_NE(slot, nullptr);
  slot->TouchEvent();
  Frame();
  // Index 0 shows that the hire took place; without it there would be no burst to compare, so the
  // test stops here.
  ASSERT_EQ(slot->currentPlayer, 0);
  std::vector<platform::SpriteRenderer*> bursts, wall;
  for (platform::SpriteRenderer* r : platform::FindObjectsOfType<platform::SpriteRenderer>()) {
    if (r->sprite == "sprites/fx/upgrade_1") bursts.push_back(r);
    // Climbs from the renderer through its parents and takes it if it hangs under "Wall" or under
    // the slot. The break keeps a renderer from being added twice when both are among its
    // ancestors.
    for (const platform::Transform* t = r->transform(); t; t = t->parent())
      if (t->gameObject()->name == "Wall" || t == slot->transform()) {
        wall.push_back(r);
        break;
      }
  }
  ASSERT_EQ(bursts.size(), 1u);
  // Guards the loop below, which would pass without comparing anything if the wall were renamed
  // and the list came out empty.
  ASSERT_GT(wall.size(), 5u);
  // The layer decides first and the order only within one layer: (2, 0) is above (1, 9), while (1,
  // 9) is not above (1, 9). Being strict, it would also fail a burst parented under the wall or
  // the slot, since that burst would be compared with itself.
  auto above = [](int layer, int order, int otherLayer, int otherOrder) {
    return layer > otherLayer || (layer == otherLayer && order > otherOrder);
  };
  const platform::SpriteRenderer* burst = bursts[0];
  for (const platform::SpriteRenderer* r : wall)
    EXPECT_TRUE(above(burst->sortingLayer, burst->sortingOrder, r->sortingLayer, r->sortingOrder))
        << r->gameObject()->name << " " << r->sprite;
  for (const platform::TextMesh* t : platform::FindObjectsOfType<platform::TextMesh>())
    EXPECT_TRUE(above(burst->sortingLayer, burst->sortingOrder, t->sortingLayer, t->sortingOrder))
        << t->gameObject()->name;
  // The sparkles have sorting settings of their own, so they are checked apart: in the Foreground
  // layer they need an order of at least 9.
  for (const platform::ParticleEmitter* e : burst->gameObject()->GetComponentsInChildren<platform::ParticleEmitter>())
    EXPECT_TRUE(above(e->settings().sortingLayer, e->settings().sortingOrder, platform::SortingLayers::Foreground, 8));
}

// A running boost shows its own kind's picture; a slot's sign greys out while
// the coins do not cover its next step.
TEST_F(BattleSceneTest, TheHudShowsWhichBoostRunsAndWhatIsAffordable) {
  game::BattleSceneIndex& index = Open(2);
  Run(1.2f);
  game::BoostItemUI* boost = game::BoostItemUI::Instance();
  ASSERT_TRUE(boost && boost->activeIcon);
  boost->ActivePoisonArrow();
  Frame();
  EXPECT_EQ(boost->activeIcon->sprite, boost->poisonIcon);
  boost->ActiveFrezzeArrow();
  Frame();
  EXPECT_EQ(boost->activeIcon->sprite, boost->freezeIcon);
  // Without this, one picture shared by both boosts would satisfy the two checks above.
  EXPECT_NE(boost->poisonIcon, boost->freezeIcon);

  game::AddAndUpgradePlayer* slot = nullptr;
  for (auto& s : index.slots)
    if (s && s->enabled()) slot = s.get();
  ASSERT_TRUE(slot && slot->addIcon);
  auto* sign = slot->addIcon->GetComponent<platform::SpriteRenderer>();
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->color, game::AddAndUpgradePlayer::kUnaffordableTint) << "no coins yet";
  game::Wallet::Earn(game::Currency::Coins, 1000);
  // The sign gets 0.3 s to notice the new balance; white means that the picture is drawn untinted.
  Run(0.3f);
  EXPECT_EQ(sign->color, platform::Color::White());
}

}  // namespace
