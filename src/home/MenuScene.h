#pragma once
// The home scene's start-up component: time at its normal pace, the home page,
// and the host asked whether it wants to start an operation ("onReqOperate" 1).
// It holds the home screen's answer to the back key: the exit question.
#include "panels/BackKey.h"
#include "platform/core/Component.h"

namespace game {

class MenuScene : public platform::Component {
 protected:
  void Start() override;

 private:
  BackKey::Claim backClaim_;
};

}  // namespace game
