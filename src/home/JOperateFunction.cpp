/*
 * Answers a remote operation request by placing a copy of the matching template under this object;
 * a bag-rain copy then opens its own panel when it starts.
 */
#include "home/JOperateFunction.h"

#include "home/FDYPanel.h"
#include "panels/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

// The tagged object counts too, so a copy that has no panel registered still blocks a second rain.
bool JOperateFunction::RainRunning() {
  return UIManager::Instance().GetPanel<FDYPanel>() != nullptr || platform::FindWithTag(FDYPanel::kTag) != nullptr;
}

void JOperateFunction::AcceptOperate(const std::string& type) {
  platform::Log::Info("接收到类型" + type + ",请求显示");
  if (type == JOperate::LBR) {
    platform::Log::Info("福袋雨事件处理");
    if (RainRunning()) {
      platform::Log::Info("lucky-bag rain already on screen; the second one is ignored");
      return;
    }
    if (LBR) platform::Instantiate(LBR, {}, 0, transform())->SetActive(true);
  } else if (type == JOperate::RP) {
    platform::Log::Info("随机道具事件处理");
    if (RP) platform::Instantiate(RP, {}, 0, transform())->SetActive(true);
  }
}

void FDYScene::Start() {
  // Without this the tagged object would stay behind and RainRunning() would refuse later rains.
  if (!UIManager::Instance().ShowPanel<FDYPanel>()) platform::Destroy(gameObject());
}

}  // namespace game
