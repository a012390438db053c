/*
 * Ties the battle scene's lifetime to its top bar and the back key. Start shows the bar and claims
 * the key, OnDestroy gives both up, and in between a lost focus or a back press becomes a call on
 * MenuManager.
 */
#include "battle/GameScene.h"

#include "battle/BattlePanels.h"
#include "battle/GameManager.h"
#include "battle/MenuManager.h"
#include "host/ClientIdeSystem.h"
#include "panels/NotEnoughCoins.h"
#include "panels/UIManager.h"
#include "platform/input/Input.h"

namespace game {

void GameScene::Start() {
  UIManager::Instance().ShowPanel<GamePanel>();
  Invoke("ShowAd", kOperateDelay, [this] { ShowAd(); });
  backClaim_ = BackKey::Claim([this] { OnBackKey(); });
}

void GameScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 2); }

void GameScene::Update() {
  if (platform::Input::focusLost()) PauseForAppAway();
}

void GameScene::PauseForAppAway() { PauseIfRunning(); }

void GameScene::PauseIfRunning() {
  MenuManager* menu = MenuManager::Instance();
  // OnBackKey also calls Pause on a paused battle, so the paused() test keeps a lost focus from
  // disturbing an open pause.
  if (menu && !menu->paused() && menu->CanPause()) menu->Pause();
}

void GameScene::OnBackKey() {
  MenuManager* menu = MenuManager::Instance();
  if (!menu || menu->loading()) return;
  // The battle's own popup is a dialog too.
  if (NotEnoughCoins* popup = NotEnoughCoins::Instance(); popup && popup->Panel && popup->Panel->activeSelf()) {
    // The popup uses up this press; the battle's pause state stays untouched.
    popup->Close();
    return;
  }
  if (menu->paused() || menu->CanPause()) {
    menu->Pause();
    return;
  }
  // Won or lost.
  if (menu->ResultButtonsShown() && BattlePanels::HasHome()) menu->LoadHomeMenuScene();
}

void GameScene::ISuccess() {
  if (GamePanel* bar = UIManager::Instance().GetPanel<GamePanel>()) bar->BattleOver();
}

void GameScene::IGameOver() {
  if (GamePanel* bar = UIManager::Instance().GetPanel<GamePanel>()) bar->BattleOver();
}

void GameScene::OnDestroy() {
  // The claim's callback captures this object, so it must go first.
  backClaim_.reset();
  BattlePanels::HideAll();
}

}  // namespace game
