// The standard services in their one order, and the engine's one reset
// reaching the state of every module above core.
#include "platform/systems/StandardSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/host/Host.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptRunner.h"
#include "platform/net/PictureDownloader.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/PrefsSystem.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace {

// The cast looks at the object's run-time type, so a null pointer gives false and a class derived
// from T would pass as well. The unique_ptr keeps ownership throughout.
template <class T>
bool Is(const std::unique_ptr<System>& s) {
  return dynamic_cast<T*>(s.get()) != nullptr;
}

// Pins down both the order of the engine's list and the pointers handed back. The indexes below
// are places in the frame order, so adding or moving a service in AddStandardSystems means
// renumbering them here.
TEST(StandardSystems, AddsEveryServiceInTheFrameOrder) {
  Log::SetConsole(false);
  Engine engine;
  StandardSystemsOptions o;
  auto channel = std::make_unique<ScriptedHost>();
  // Taken before the moves: channel is null once it has been moved into the options, and the
  // options are then moved on in turn. The raw pointer is kept to compare with the channel the
  // host system ends up holding.
  ScriptedHost* host = channel.get();
  o.host = std::move(channel);
  StandardSystems s = AddStandardSystems(engine, std::move(o));
  const auto& all = engine.systems();
  // Stops the test on a wrong count, since all[9] would read past the end of a shorter list.
  ASSERT_EQ(all.size(), 10u);
  EXPECT_TRUE(Is<InputSystem>(all[0]));
  EXPECT_TRUE(Is<HostSystem>(all[1]));
  EXPECT_TRUE(Is<PictureDownloader>(all[2]));
  EXPECT_TRUE(Is<ScriptRunner>(all[3]));
  EXPECT_TRUE(Is<UISystem>(all[4]));
  EXPECT_TRUE(Is<PhysicsSystem>(all[5]));
  EXPECT_TRUE(Is<AnimationSystem>(all[6]));
  EXPECT_TRUE(Is<AudioSystem>(all[7]));
  EXPECT_TRUE(Is<RenderSystem>(all[8]));
  EXPECT_TRUE(Is<PrefsSystem>(all[9]));
  EXPECT_EQ(s.input, all[0].get());
  EXPECT_EQ(s.host->channel(), host);
  EXPECT_EQ(s.pictures, all[2].get());
  EXPECT_EQ(s.script, all[3].get());
  EXPECT_EQ(s.prefs, all[9].get());
  ASSERT_NE(s.audio, nullptr);
  EXPECT_NE(s.audio->recorder(), nullptr) << "a headless engine records its sounds";
}

TEST(StandardSystems, ServicesLeftOutKeepTheOthersInOrder) {
  Log::SetConsole(false);
  Engine engine;
  // Three services are switched back on after None(). The flags carry no order of their own, so
  // the sequence checked below comes from AddStandardSystems: input, physics and prefs close up to
  // indexes 0, 1 and 2.
  StandardSystemsOptions o = StandardSystemsOptions::None();
  o.prefs = o.physics = o.input = true;
  StandardSystems s = AddStandardSystems(engine, std::move(o));
  const auto& all = engine.systems();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(Is<InputSystem>(all[0]));
  EXPECT_TRUE(Is<PhysicsSystem>(all[1]));
  EXPECT_TRUE(Is<PrefsSystem>(all[2]));
  // A service left out comes back as null, so code using these pointers has to allow for that.
  EXPECT_EQ(s.host, nullptr);
  EXPECT_EQ(s.pictures, nullptr);
  EXPECT_EQ(s.audio, nullptr);
  EXPECT_EQ(s.render, nullptr);
}

// One piece of a module's state: dirtied under an engine, fresh once it has gone.
struct StateCase {
  const char* reset;  // the name the module registers
  std::function<void()> dirty;
  // May load or look something up again to find its answer, and so can dirty the state itself. Run
  // it after the engine has gone.
  std::function<bool()> fresh;
};

TEST(EngineReset, ClearsTheStateOfEveryModule) {
  Log::SetConsole(false);
  // Held outside the engine's scope, these keep the first loaded objects alive. A later load then
  // cannot reuse the same address, so a different pointer proves that the cache was emptied.
  AudioClipRef clip;
  std::shared_ptr<const AnimatorController> controller;
  std::shared_ptr<const ParticleSettings> particles;
  const std::vector<StateCase> cases = {
      {"input", [] { Input::SimulateKeyDown(KeyCode::Space); }, [] { return !Input::GetKey(KeyCode::Space); }},
      {"screen", [] { Screen::SetSize(100, 50); }, [] { return Screen::width() == Screen::kDesignWidth; }},
      {"layer names", [] { Layers::SetName(5, "Walls"); }, [] { return Layers::Name(5).empty(); }},
      {"physics query settings", [] { Physics2D::queriesHitTriggers = false; Physics2D::autoSyncTransforms = true; },
       [] { return Physics2D::queriesHitTriggers && !Physics2D::autoSyncTransforms; }},
      {"script commands", [] { ScriptRunner::RegisterCommand("probe", [](const ScriptCommand&) {}); },
       [] { return !ScriptRunner::HasCommand("probe"); }},
      {"host inbox", [] { Host::Post("Receiver", "callMsg", "1"); }, [] { return Host::PendingCount() == 0; }},
      {"audio clips", [&] { clip = AudioClip::Load("Sounds/Win"); },
       [&] { return clip && AudioClip::Load("Sounds/Win") != clip; }},
      {"animator controllers", [&] { controller = Animator::LoadController("animators/fx/blood"); },
       [&] { return controller && Animator::LoadController("animators/fx/blood") != controller; }},
      {"particle settings", [&] { particles = ParticleSettings::Load("particles/blood"); },
       [&] { return particles && ParticleSettings::Load("particles/blood") != particles; }},
      {"sprites", [] { SpriteLibrary::Get().NativeSize("nowhere/none"); },
       [] {
         // Lines left by the dirtying look-up would satisfy the check by themselves, so they go
         // first. Were the sprite still remembered as missing, the look-up below would note
         // nothing new.
         Log::ClearLines();
         SpriteLibrary::Get().NativeSize("nowhere/none");
         // The comma operator clears the log and still yields true. When the name is not found, &&
         // skips the clearing and the lines stay.
         return Log::Contains("nowhere/none") && (Log::ClearLines(), true);  // looked for again, noted again
       }},
      {"fonts", [] { FontLibrary::Get().Font(12); }, [] { return FontLibrary::Get().fontPath().empty(); }},
      {"text measures", [] {}, [] { return true; }},  // a cache with nothing to see from outside
      {"downloaded pictures", [] { SpriteLibrary::Get().AddPicture("downloaded/probe", Bytes(64), 4, 4); },
       [] {
         const bool gone = SpriteLibrary::Get().NativeSize("downloaded/probe").x == 0;
         Log::ClearLines();
         return gone;
       }},
  };
  {
    // The inner block sets the timing: the engine is destroyed at its closing brace, and the
    // freshness checks after it rely on that having reset the state.
    Engine engine;
    for (const StateCase& c : cases) c.dirty();
    ASSERT_FALSE(cases[0].fresh()) << "the input case dirties nothing";
  }
  const std::vector<std::string> names = RegisteredResets(ResetScope::Engine);
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.reset);
    // For "text measures", whose fresh check is constantly true, this look-up by name is the one
    // real test.
    EXPECT_NE(std::find(names.begin(), names.end(), c.reset), names.end()) << "registered";
    EXPECT_TRUE(c.fresh());
  }
  Engine::ResetState();  // what the checks loaded goes too
}

}  // namespace
