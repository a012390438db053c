// A running battle allocates nothing per frame once warm: the HUD following
// health, waves and coins, pooled effects handed out, sorted and switched off.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "battle/MenuManager.h"
#include "battle/UI_UI.h"
#include "enemies/AutoDestroy.h"
#include "enemies/SortingOrderLayer.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"
#include "support/AllocationCounter.h"

namespace {

using platform::GameObject;

// Builds sound, game manager, menu with HUD and a preloaded effect pool, then drives them with a
// lambda that plays one busy frame. The same load runs twice for 240 frames: the first run lets
// buffers and pools grow to their working size, the second is measured with the allocation
// counter. Anything that allocates by design has to happen before the first reading or after the
// second.
class SteadyBattleFrameTest : public game_test::GameTest {};

TEST_F(SteadyBattleFrameTest, HudAndPoolAllocateNothingPerFrame) {
  auto* sound = GameObject::Create("Sound")->AddComponent<game::SoundManager>();
  sound->musicsGame = Clip("Battle", 60);
  auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  game::UI_UI* hud = nullptr;
  auto* menu = platform::CreateBuilt("Menu", [&](GameObject& root) {
    auto* m = root.AddComponent<game::MenuManager>();
    GameObject* ui = GameObject::Create("UI", root.transform());
    hud = ui->AddComponent<game::UI_UI>();
    hud->healthSlider = GameObject::Create("Health", ui->transform())->AddComponent<platform::Slider>();
    hud->health = GameObject::Create("HealthText", ui->transform())->AddComponent<platform::Text>();
    hud->enemyWavePercentSlider = GameObject::Create("Waves", ui->transform())->AddComponent<platform::Slider>();
    hud->coinTxt = GameObject::Create("Coins", ui->transform())->AddComponent<platform::Text>();
    m->UI = ui;
  })->GetComponent<game::MenuManager>();
  const platform::Template* spark = platform::Templates::Register("Effects/Spark", [](GameObject& go) {
    go.AddComponent<platform::SpriteRenderer>();
    go.AddComponent<game::SortingOrderLayer>()->updateType = game::UPDATE_TYPE::Repeat;
    auto* ad = go.AddComponent<game::AutoDestroy>();
    // Switched off rather than destroyed, a spark can be handed out again. At one per frame and
    // 0.1 seconds of life, six or seven are out at once, within the 8 preloaded.
    ad->onlyDisactive = true;
    ad->Init(0.1f);
  });
  auto* pool = GameObject::Create("Pool")->AddComponent<game::SpawnSystemHelper>();
  pool->objectsToPreload = {spark};
  pool->objectsToPreloadTimes = {8};

  int frame = 0;
  auto battleFrame = [&] {
    ++frame;
    // The height cycles through 0 to 3 in steps of 0.5, so neighbouring sparks differ in the
    // height they are sorted by.
    game::SpawnSystemHelper::GetNextObject(spark, platform::Vector2{0, frame % 7 * 0.5f}, true);
    // Values that change every frame make the HUD refresh its text and sliders; constant ones
    // could hide an allocation.
    menu->UpdateHealthbar(static_cast<float>(1000 - frame % 50), 1000);
    menu->UpdateEnemyWavePercent(static_cast<float>(frame % 30), 30);
    // A coin picked up now and then, a soldier hired less often: the label hears both.
    if (frame % 20 == 0) game::Wallet::Earn(game::Currency::Coins, 7);
    // Every 60 frames bring 3 x 7 = 21 coins and cost 15, so the purse covers each purchase and
    // ends above zero.
    if (frame % 60 == 0) game::Wallet::Spend(game::Currency::Coins, 15);
    Frame();
  };
  Run(1.2f);  // the battle has started
  ASSERT_EQ(gm->State(), game::GameState::Playing);
  for (int i = 0; i < 240; ++i) battleFrame();  // warm: pools, routine frames, texts
  const long before = testing_support::AllocationCount();
  for (int i = 0; i < 240; ++i) battleFrame();
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
  // Compared only after the count is read, since building this string may allocate.
  EXPECT_EQ(hud->coinTxt->text, std::to_string(game::Wallet::Coins()));
  EXPECT_GT(game::Wallet::Coins(), 0);
}

}  // namespace
