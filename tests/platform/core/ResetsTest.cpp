// The engine's one reset: what core keeps (time, random, clock, scene and
// template registries) and every reset a module registered, when an engine goes
// or on Engine::ResetState; the game's scope only when the game asks.
#include "platform/core/Resets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"

using namespace platform;

namespace {

int engineResets = 0, gameResets = 0, replaced = 0;
// Registered while the globals are initialized, before any test runs; the bool exists only to make
// that call happen. Each engine that goes in this process raises the count, so tests set it to 0
// before they compare.
[[maybe_unused]] const bool kEngineProbe = RegisterReset(ResetScope::Engine, "test probe", [] { ++engineResets; });
[[maybe_unused]] const bool kGameProbe = RegisterReset(ResetScope::Game, "test game probe", [] { ++gameResets; });

bool Listed(ResetScope scope, const std::string& name) {
  auto names = RegisteredResets(scope);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The first draw after seed 1 is kept as the mark of a fresh generator. The inner block then
// disturbs seed, time, clock and registries, and its end destroys the engine, which must bring all
// of it back.
TEST(EngineReset, AnEngineLeavesNothingOfItsOwnBehind) {
  Log::SetConsole(false);
  Random::InitState(1);
  const uint64_t freshDraw = Random::NextBits();
  {
    EngineOptions options;
    options.seed = 99;
    Engine engine(options);
    TimeScale::SetRunning(0.5f);
    engine.RunFrames(5);
    // One more draw, so that the generator has certainly moved on from its seed.
    Random::NextBits();
    Clock::Set({2030, 1, 2, 3, 4, 5});
    SceneManager::Register("Somewhere", 3, {});
    Templates::Register("Thing", {});
  }
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::timeAsDouble(), 0.0);
  EXPECT_EQ(Time::realtimeAsDouble(), 0.0);
  EXPECT_EQ(Random::Seed(), 1u);
  EXPECT_EQ(Random::NextBits(), freshDraw) << "the generator starts over as a fresh process's does";
  EXPECT_FALSE(Clock::IsSet());
  EXPECT_FALSE(SceneManager::IsRegistered("Somewhere"));
  EXPECT_EQ(Templates::Find("Thing"), nullptr);
}

TEST(EngineReset, RunsTheEngineScopeWhenAnEngineGoesAndTheGameScopeOnlyWhenAsked) {
  ASSERT_TRUE(Listed(ResetScope::Engine, "test probe"));
  ASSERT_FALSE(Listed(ResetScope::Engine, "test game probe"));
  engineResets = gameResets = 0;
  { Engine engine; }
  EXPECT_EQ(engineResets, 1);
  // Works without an engine too: the one above is already gone.
  Engine::ResetState();
  EXPECT_EQ(engineResets, 2);
  EXPECT_EQ(gameResets, 0);
  // The scopes are separate in both directions, so the engine's count stays at 2 here.
  RunResets(ResetScope::Game);
  EXPECT_EQ(gameResets, 1);
  EXPECT_EQ(engineResets, 2);
}

TEST(EngineReset, RegisteringANameAgainReplacesItsReset) {
  // Compared with the count before, since other code may have registered resets in this scope as
  // well.
  const size_t before = RegisteredResets(ResetScope::Game).size();
  RegisterReset(ResetScope::Game, "test replaced", [] { replaced += 1; });
  // The amounts tell the outcomes apart: 1 would mean the old reset ran, 11 both, and 10 only the
  // new one.
  RegisterReset(ResetScope::Game, "test replaced", [] { replaced += 10; });
  EXPECT_EQ(RegisteredResets(ResetScope::Game).size(), before + 1);
  replaced = 0;
  RunResets(ResetScope::Game);
  EXPECT_EQ(replaced, 10);
  // Replaced by one that does nothing, so that later runs of the game scope no longer touch the
  // counter.
  RegisterReset(ResetScope::Game, "test replaced", [] {});
}

}  // namespace
