#pragma once
// A headless engine with a scripted host and the bridge's receiver, in English.
#include <string>
#include <string_view>
#include <vector>

#include "host/ClientIdeMessage.h"
#include "localisation/LanguageManager.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "support/TestEngine.h"

namespace host_test {

class HostGameTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::LanguageManager::mLanguage = game::Language::English;
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    engine->AddSystem<platform::HostSystem>(std::move(channel));
    receiver = game::ClientIdeMessage::Create();
  }
  void TearDown() override {
    game::LanguageManager::mLanguage = game::Language::English;
    EngineTest::TearDown();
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

  platform::ScriptedHost* host = nullptr;
  game::ClientIdeMessage* receiver = nullptr;
};

}  // namespace host_test
