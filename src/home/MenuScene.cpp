#include "home/MenuScene.h"

#include <utility>

#include "home/MainPanel.h"
#include "home/SmallDialogs.h"
#include "host/ClientIdeSystem.h"
#include "platform/core/TimeScale.h"
#include "panels/UIManager.h"
#include "platform/core/Time.h"

namespace game {

void MenuScene::Start() {
  // A new scene: whatever paused the last one is over.
  platform::TimeScale::ResumeAll();
  UIManager::Instance().ShowPanel<MainPanel>();
  // Built again for a new language: the settings come back, the host is not asked twice.
  if (std::exchange(SettingPanel::reopenAfterReload, false))
    UIManager::Instance().ShowPanel<SettingPanel>();
  else
    ClientIdeSystem::Control("onReqOperate", 1);
  // Back with no dialog open asks whether to leave the game, as the exit button does.
  backClaim_ = BackKey::Claim([] {
    if (MainPanel::HasPanel(ExitPanel::kPanelName)) UIManager::Instance().ShowPanel<ExitPanel>();
  });
}

}  // namespace game
