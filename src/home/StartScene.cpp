/*
 * Clears pauses left from earlier play before opening the loading bar through the UI manager.
 */
#include "home/StartScene.h"

#include "home/StartPanel.h"
#include "panels/UIManager.h"
#include "platform/core/TimeScale.h"
#include "platform/core/Time.h"

namespace game {

void StartScene::Start() {
  platform::TimeScale::ResumeAll();
  UIManager::Instance().ShowPanel<StartPanel>();
}

}  // namespace game
