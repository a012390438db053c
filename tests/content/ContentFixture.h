#pragma once
// Fixture of the battle content tests: a fresh headless engine with the
// services a battle uses (input, interface, physics, animation, sound
// recorder, store), the shipped assets, and the content registered from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/GameTest.h"
#include "content/BattleRun.h"
#include "content/Content.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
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

}  // namespace content_test
