#include "home/MenuScene.h"

#include "home/MainPanel.h"
#include "home/UIManager.h"
#include "host/ClientIdeSystem.h"
#include "platform/core/Time.h"

namespace game {

void MenuScene::Start() {
  platform::Time::setTimeScale(1);
  UIManager::Instance().ShowPanel<MainPanel>();
  ClientIdeSystem::Control("onReqOperate", 1);
}

}  // namespace game
