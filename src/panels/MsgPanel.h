#pragma once
// A message that closes by itself: SendMsg("...", 2) shows the text and hides
// the panel two seconds later. The wait runs on real time, so a message over a
// paused screen (the level map, a dialog at time scale 0) still goes.
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace game {

class MsgPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "MsgPanel";

  platform::Handle<platform::Text> message;

  // Shows `msg`; hides the panel after `time` seconds. A newer message starts
  // its own full time.
  void SendMsg(std::string_view msg, float time);
  void HideMe();

  void Init() override {}
  // A passing message: the back key is for what lies under it.
  BackAction OnBack() override { return BackAction::PassOn; }

 private:
  platform::Routine HideAfter(float seconds);
  platform::RoutineHandle hideRoutine_{};
};

}  // namespace game
