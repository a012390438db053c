#pragma once
// A full-screen mask the host may lift: hidden when it is made, and hidden
// again whenever the host sends "abMask", whatever the text.
#include <string>

#include "host/HostReceivers.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class JADMask : public platform::Component, public IAdMask {
 public:
  platform::Handle<platform::GameObject> View;

  void Show(const std::string& val) override;

 protected:
  void Awake() override;
};

}  // namespace game
