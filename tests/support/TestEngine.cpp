#include "support/TestEngine.h"

namespace testing_support {

void EngineTest::SetUp() {
  platform::Engine::ResetState();  // whatever a test without an engine left behind goes too
  platform::Log::SetConsole(false);
  platform::Log::ClearLines();
  platform::Clock::Set({2026, 12, 23, 12, 0, 0});
  platform::EngineOptions options;
  options.seed = 1;
  engine = std::make_unique<platform::Engine>(options);
}

// The engine's going resets everything it owns (time, random, clock, input,
// screen, registries, media caches): the next test starts as a fresh process.
void EngineTest::TearDown() { engine.reset(); }

}  // namespace testing_support
