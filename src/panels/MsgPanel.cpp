/*
 * Shows a message and hides its panel through UIManager after a real-time wait.
 */
#include "panels/MsgPanel.h"

#include <string>

#include "panels/UIManager.h"

namespace game {

void MsgPanel::SendMsg(std::string_view msg, float time) {
  if (message) message->text = std::string(msg);
  // With 2 s each, a second message at 1.5 s moves the hide from 2 s to 3.5 s.
  StopCoroutine(hideRoutine_);
  hideRoutine_ = StartCoroutine(HideAfter(time));
}

platform::Routine MsgPanel::HideAfter(float seconds) {
  co_await platform::WaitForSecondsRealtime(seconds);
  HideMe();
}

void MsgPanel::HideMe() { UIManager::Instance().HidePanel<MsgPanel>(); }

}  // namespace game
