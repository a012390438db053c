#include "home/StartScene.h"

#include "home/StartPanel.h"
#include "panels/UIManager.h"
#include "platform/core/Time.h"

namespace game {

void StartScene::Start() {
  platform::Time::setTimeScale(1);
  UIManager::Instance().ShowPanel<StartPanel>();
}

}  // namespace game
