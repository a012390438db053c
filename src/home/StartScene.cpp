#include "home/StartScene.h"

#include "home/StartPanel.h"
#include "home/UIManager.h"
#include "platform/core/TimeScale.h"

namespace game {

void StartScene::Start() {
  platform::TimeScale::ResumeAll();
  UIManager::Instance().ShowPanel<StartPanel>();
}

}  // namespace game
