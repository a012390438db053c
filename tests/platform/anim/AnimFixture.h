#pragma once
// A headless engine with the animation system, reading assets from the test data
// folder next to this file (animators/, particles/).
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSettings.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace anim_test {

inline std::filesystem::path DataDir() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

class AnimTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (const char* old = std::getenv("FD_ASSETS")) oldAssets_ = old;
    setenv("FD_ASSETS", DataDir().c_str(), 1);
    system = engine->AddSystem<platform::AnimationSystem>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    if (oldAssets_)
      setenv("FD_ASSETS", oldAssets_->c_str(), 1);
    else
      unsetenv("FD_ASSETS");
  }
  // `n` frames of `dt` seconds.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }

  platform::AnimationSystem* system = nullptr;

 private:
  std::optional<std::string> oldAssets_;
};

}  // namespace anim_test
