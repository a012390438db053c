#pragma once
// The shared fixture: a headless engine with a seeded generator, a set clock
// and a clean log, made fresh for every test.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frames of 1/60 s until `seconds` have passed.
  void Run(float seconds) { engine->RunFor(seconds, 60); }
  void Frame(float dt = 1.0f / 60) { engine->Step(dt); }

  std::unique_ptr<platform::Engine> engine;
};

}  // namespace testing_support
