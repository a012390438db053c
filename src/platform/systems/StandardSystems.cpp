/*
 * Adds the chosen systems to an engine in one fixed order and hands back pointers to them. A
 * caller passes the options as they are, or starts from None() and turns single systems back on.
 */
#include "platform/systems/StandardSystems.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/host/HostSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptRunner.h"
#include "platform/net/PictureDownloader.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PrefsSystem.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/UISystem.h"

namespace platform {

StandardSystemsOptions StandardSystemsOptions::None() {
  StandardSystemsOptions o;
  // host has no switch to clear: it is added when o.host itself is set.
  o.input = o.pictures = o.script = o.ui = o.physics = o.animation = o.audio = o.render = o.prefs = false;
  return o;
}

StandardSystems AddStandardSystems(Engine& engine, StandardSystemsOptions o) {
  StandardSystems s;
  if (o.input) s.input = engine.AddSystem<InputSystem>();
  if (o.host) s.host = engine.AddSystem<HostSystem>(std::move(o.host));
  if (o.pictures) s.pictures = engine.AddSystem<PictureDownloader>();
  if (o.script) {
    s.script = engine.AddSystem<ScriptRunner>();
    RegisterDumpCommand();
  }
  if (o.ui) s.ui = engine.AddSystem<UISystem>();
  if (o.physics) s.physics = engine.AddSystem<PhysicsSystem>();
  if (o.animation) s.animation = &AnimationSystem::Install(engine);
  // A device in the options is moved into a new AudioSystem; without one, AudioSystem::Install
  // does the setup.
  if (o.audio)
    s.audio = o.audioDevice ? engine.AddSystem<AudioSystem>(std::move(o.audioDevice)) : AudioSystem::Install(engine);
  if (o.render) s.render = engine.AddSystem<RenderSystem>(std::move(o.display));
  // With no store passed, PrefsSystem follows the one behind Prefs.
  if (o.prefs) s.prefs = engine.AddSystem<PrefsSystem>();
  return s;
}

}  // namespace platform
