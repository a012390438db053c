#pragma once
// Operations the host starts remotely ("onReqOperate" asks whether it wants
// one; "callAcceptOperate" says which). One JOperateFunction, made with the
// home scene and kept across scene loads, hears it in the home and in battle:
// the bridge hands it the operation's type and it makes a copy of the
// operation's template under itself.
//
// A lucky-bag rain asked for while one is still on screen is ignored.
#include <string>
#include <string_view>

#include "host/HostReceivers.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace game {

struct JOperate {
  static constexpr std::string_view LBR = "Lucky bag rain";
  static constexpr std::string_view RP = "Random props";
};

class JOperateFunction : public platform::Component, public IOperateReceiver {
 public:
  const platform::Template* LBR = nullptr;  // holds an FDYScene, tagged "FDY"
  const platform::Template* RP = nullptr;

  void AcceptOperate(const std::string& type) override;
  // Whether a lucky-bag rain is on screen (offer, rain or its exit).
  static bool RainRunning();
};

// The start-up step of the lucky-bag operation: opens the rain's panel. With
// no panel to open, the operation's object goes at once.
class FDYScene : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace game
