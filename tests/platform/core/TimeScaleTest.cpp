#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

using TimeScaleTest = testing_support::EngineTest;

// Three screens pausing and leaving in every order: the game stays still from
// the first pause until the last one is let go, then runs at the speed it ran
// before (here half speed), never earlier and never at another speed.
TEST_F(TimeScaleTest, OverlappingPausesInEveryOrderHoldUntilTheLastIsLetGo) {
  const std::array<std::string, 3> owners = {"PauseScreen", "FDYPanel", "SettingPanel"};
  std::array<int, 3> holds = {0, 1, 2};
  int cases = 0;
  do {
    std::array<int, 3> releases = {0, 1, 2};
    do {
      TimeScale::ResumeAll();
      TimeScale::SetRunning(0.5f);
      std::string order;
      for (int i : holds) order += owners[static_cast<size_t>(i)] + "+ ";
      for (int i : releases) order += owners[static_cast<size_t>(i)] + "- ";
      for (int i : holds) {
        TimeScale::Hold(owners[static_cast<size_t>(i)]);
        TimeScale::Hold(owners[static_cast<size_t>(i)]);  // asked twice, held once
        EXPECT_EQ(Time::timeScale(), 0) << order;
      }
      for (size_t n = 0; n < releases.size(); ++n) {
        TimeScale::Release(owners[static_cast<size_t>(releases[n])]);
        const bool last = n + 1 == releases.size();
        EXPECT_EQ(Time::timeScale(), last ? 0.5f : 0.0f) << order << " after " << n + 1 << " releases";
        EXPECT_EQ(TimeScale::Paused(), !last) << order;
      }
      ++cases;
    } while (std::next_permutation(releases.begin(), releases.end()));
  } while (std::next_permutation(holds.begin(), holds.end()));
  EXPECT_EQ(cases, 36);
}

// A pause asked for while another screen's is being let go, interleaved: the
// game only runs in the gaps where nobody holds one.
TEST_F(TimeScaleTest, InterleavedRequestsRunOnlyInTheGaps) {
  struct Step {
    const char* op;  // "+" holds, "-" lets go, "~" sets the running speed, "!" resumes all
    const char* owner;
    float speed;
    float expected;
  };
  const Step steps[] = {
      {"+", "FDYPanel", 0, 0},      {"+", "PauseScreen", 0, 0}, {"-", "PauseScreen", 0, 0},
      {"-", "Nobody", 0, 0},        {"~", "", 2, 0},            {"-", "FDYPanel", 0, 2},
      {"-", "FDYPanel", 0, 2},      {"+", "Background", 0, 0},  {"+", "MapPanel", 0, 0},
      {"-", "Background", 0, 0},    {"!", "", 0, 1},            {"-", "MapPanel", 0, 1},
      {"~", "", -3, 0},             {"~", "", 1, 1},
  };
  int n = 0;
  for (const Step& s : steps) {
    const std::string op = s.op;
    if (op == "+") TimeScale::Hold(s.owner);
    if (op == "-") TimeScale::Release(s.owner);
    if (op == "~") TimeScale::SetRunning(s.speed);
    if (op == "!") TimeScale::ResumeAll();
    EXPECT_EQ(Time::timeScale(), s.expected) << "step " << n << ": " << op << s.owner;
    ++n;
  }
}

TEST_F(TimeScaleTest, TheHoldersAreListedOldestFirstAndANewEngineStartsUnpaused) {
  TimeScale::Hold("MapPanel");
  TimeScale::Hold("PauseScreen");
  EXPECT_EQ(TimeScale::Holders(), (std::vector<std::string>{"MapPanel", "PauseScreen"}));
  EXPECT_TRUE(TimeScale::Held("MapPanel"));
  EXPECT_FALSE(TimeScale::Held("FDYPanel"));
  Frame();
  EXPECT_EQ(Time::deltaTime(), 0) << "no game time passes while paused";
}

TEST(TimeScaleResetTest, ANewEngineStartsWithNoPauseHeld) {
  {
    Engine first;
    TimeScale::SetRunning(0.25f);
    TimeScale::Hold("PauseScreen");
  }
  Engine second;
  EXPECT_FALSE(TimeScale::Paused());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(TimeScale::Running(), 1);
}

}  // namespace
