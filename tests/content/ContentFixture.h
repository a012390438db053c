#pragma once
// Fixture of the battle content tests: a fresh headless engine with the
// services a battle uses (input, interface, physics, animation, sound
// recorder, store), the shipped assets, and the content registered from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameTest.h"
#include "content/BattleRun.h"
#include "content/Content.h"
#include "content/HomeScene.h"
#include "host/ClientIdeMessage.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace content_test {

inline std::filesystem::path ShippedAssets() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

class ContentTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setenv("FD_ASSETS", ShippedAssets().c_str(), 1);  // GameTest puts the old value back
    platform::Log::ClearLines();
  }
  // Input, interface, physics and animation besides the store and the sound
  // recorder, in the game's order; no host, no script runner, nothing drawn.
  platform::StandardSystemsOptions Services() override {
    platform::StandardSystemsOptions o = GameTest::Services();
    o.input = o.ui = o.physics = o.animation = true;
    return o;
  }

  // The shipped content, registered, with the objects the first scene makes.
  void Register() {
    std::string error;
    ASSERT_TRUE(game::RegisterContent(error)) << error;
    game::EnsureStartupObjects(false);
  }

  // Error lines the log holds.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const platform::LogLine& l : platform::Log::Lines())
      if (l.level == platform::LogLevel::Error) out.push_back(l.text);
    return out;
  }
};

// Names of the pictures and labels of `root` that reach past the screen, and
// of the labels whose text is wider than their box. The backdrop (wider than
// any screen) is left out, and so is whatever `skip` names.
inline std::vector<std::string> Overflowing(platform::GameObject* root,
                                            const std::function<bool(const platform::Transform*)>& skip = {}) {
  std::vector<std::string> out;
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  for (platform::Graphic* g : root->GetComponentsInChildren<platform::Graphic>()) {
    const std::string& name = g->gameObject()->name;
    if (name == "Backdrop" || (skip && skip(g->transform()))) continue;
    platform::Vector2 c[4];
    g->rectTransform()->GetWorldCorners(c);
    for (auto p : c)
      if (p.x < -1 || p.x > w + 1 || p.y < -1 || p.y > h + 1) {
        out.push_back(name + " off the screen");
        break;
      }
    if (auto* t = dynamic_cast<platform::Text*>(g); t && !t->wrap && !t->text.empty() && name != "Outline")
      if (t->preferredSize().x > t->rectTransform()->rect().width + 1)
        out.push_back(g->transform()->parent()->gameObject()->name + ": \"" + t->text + "\" wider than its box");
  }
  return out;
}

// A content test with the scripted host on the channel: what the game sends
// it is kept, and the test answers for the host (a video watched or skipped).
class HostedTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    engine->AddSystem<platform::HostSystem>(std::move(channel));
  }
  void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }
  // The host's answer to the video asked for, and the frame that takes it in.
  void Answer(bool watched) {
    host->Answer(watched ? "callMsg" : "callFail", watched ? "ok" : "skipped");
    Frame();
  }
  // The text of the last alert the game asked the host to show, or "".
  std::string LastAlert() const {
    const platform::SentMessage* m = host->Last("ADShowAlert");
    return m ? m->text : "";
  }

  platform::ScriptedHost* host = nullptr;
};

// The home scene ready to load: the shipped content registered, the home
// scene with all its levels and the host's message receiver. A fixture that
// sets `startClock` before SetUp has the clock frozen there from the start
// (and the device clock back after the test).
class HomeTest : public HostedTest {
 protected:
  void SetUp() override {
    HostedTest::SetUp();
    if (startClock) platform::Clock::Set(*startClock);
    Register();
    game::RegisterHomeScene(static_cast<int>(game::LoadedContent().levels.levels.size()));
    if (!game::ClientIdeMessage::Find()) game::ClientIdeMessage::Create();
  }
  void TearDown() override {
    if (startClock) platform::Clock::UseSystem();
    HostedTest::TearDown();
  }

  std::optional<platform::DateTime> startClock;
};

}  // namespace content_test
