// The script's clock command: dates, steps and the way back to the device
// clock, and the lines it refuses before the script starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/input/ClockScriptCommand.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptRunner.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class ClockScriptCommandTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem<InputSystem>();
    runner = engine->AddSystem<ScriptRunner>();
    ClockScriptCommand::Register();
    Clock::UseSystem();  // the fixture's fixed time: this test starts from the device
  }
  void TearDown() override {
    // The clock is set through static calls and does not belong to the engine, so a time left by a
    // script is cleared here.
    Clock::UseSystem();
    EngineTest::TearDown();
  }
  ScriptRunner* runner = nullptr;
};

TEST_F(ClockScriptCommandTest, SetsStepsAndGivesBackTheClock) {
  ASSERT_TRUE(runner->LoadText(
      "at 0.1 clock 2026-12-23T09:30:00\n"
      "at 0.2 clock +3d\n"
      "at 0.3 clock -90m\n"
      "at 0.4 clock 2027-01-01\n"
      "at 0.5 clock device\n"));
  std::vector<std::string> seen;
  std::string last;
  // Forty steps of 1/60 s reach about 0.67 s, past the last line at 0.5 s.
  for (int i = 0; i < 40; ++i) {
    engine->Step(1.0f / 60);
    // The device's time differs from run to run, so it is recorded as a fixed word.
    const std::string now = Clock::IsSet() ? Clock::Now().ToText() : "device";
    if (now != last) seen.push_back(last = now);
  }
  // Steps add to the time already set: three days take the 23rd to the 26th, and 90 minutes back
  // from 09:30 gives 08:00. A date without a time means midnight.
  EXPECT_EQ(seen, (std::vector<std::string>{"device", "2026-12-23T09:30:00", "2026-12-26T09:30:00",
                                            "2026-12-26T08:00:00", "2027-01-01T00:00:00", "device"}));
}

TEST_F(ClockScriptCommandTest, RefusesWhatIsNoDateNorStep) {
  for (const char* line : {"clock", "clock tomorrow", "clock 2026-13-01", "clock +3w", "clock +d", "clock 3d",
                           // one sign only: a second one once overflowed or turned the step round
                           "clock +-1d", "clock --9223372036854775808s", "clock +-22222222222222226h",
                           "clock -+5m", "clock + 5m"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(runner->LoadText(line));
    EXPECT_NE(runner->error().find("clock needs a date"), std::string::npos) << runner->error();
  }
}

}  // namespace
