#include "support/TestEngine.h"

#include "platform/core/Scene.h"

namespace testing_support {

void EngineTest::SetUp() {
  platform::Log::SetConsole(false);
  platform::Log::ClearLines();
  platform::Clock::Set({2026, 12, 23, 12, 0, 0});
  platform::EngineOptions options;
  options.seed = 1;
  engine = std::make_unique<platform::Engine>(options);
}

void EngineTest::TearDown() {
  engine.reset();
  platform::Clock::UseSystem();
}

}  // namespace testing_support
