#pragma once
// A headless engine with a scripted host and the bridge's receiver, in English.
#include <string>
#include <string_view>
#include <vector>

#include "host/ClientIdeMessage.h"
#include "localisation/LanguageManager.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/systems/StandardSystems.h"
#include "progression/GameStatics.h"
#include "support/TestEngine.h"

namespace host_test {

class HostGameTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::ResetGameStatics();
    platform::StandardSystemsOptions services = Services();
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    services.host = std::move(channel);
    systems = platform::AddStandardSystems(*engine, std::move(services));
    receiver = game::ClientIdeMessage::Create();
  }
  void TearDown() override {
    EngineTest::TearDown();
    game::ResetGameStatics();
  }
  // The host answers, and the answer is delivered (next frame).
  void Answer(std::string_view method, std::string_view text = "") {
    host->Answer(method, text);
    Frame();
  }
  // What the game sent since the last call.
  std::vector<platform::SentMessage> TakeSent() {
    auto sent = host->sent();
    host->ClearSent();
    return sent;
  }

  // The services besides the host; a fixture that needs more turns them on.
  virtual platform::StandardSystemsOptions Services() { return platform::StandardSystemsOptions::None(); }

  platform::StandardSystems systems;
  platform::ScriptedHost* host = nullptr;
  game::ClientIdeMessage* receiver = nullptr;
};

}  // namespace host_test
