/*
 * Turns a request for a scene into one of three outcomes and acts on it. Each loader first finds
 * out whether its target is registered, gets an Outcome (mostly from Decide, which also writes the
 * log line), and then starts the matching load or none. The Outcome returned tells the caller
 * which of these happened.
 */
#include "host/NextScene.h"

#include "common/SceneNames.h"
#include "platform/core/Log.h"

namespace game::NextScene {
namespace {

using platform::SceneManager;

// Decides, and writes the one line when the scene asked for is missing.
Outcome Decide(std::string_view what, bool registered) {
  // A registered scene needs neither a log line nor any look at the start scene.
  if (registered) return Outcome::Named;
  constexpr int start = Scenes::StartSceneIndex;
  if (!SceneManager::IsBuildIndexRegistered(start)) {
    platform::Log::Errorf("{} cannot be loaded: it is not registered, nor is the start scene (build index {}); "
                          "staying here",
                          what, start);
    return Outcome::Stay;
  }
  // Reached only once the start scene is known to be registered. With index 1 running, a request
  // for an unknown scene ends in Stay rather than reloading scene 1.
  if (SceneManager::ActiveSceneBuildIndex() == start) {
    platform::Log::Errorf("{} cannot be loaded: it is not registered, and the start scene (build index {}) is the "
                          "one running; staying here",
                          what, start);
    return Outcome::Stay;
  }
  platform::Log::Errorf("{} cannot be loaded: it is not registered; going to the start scene (build index {})", what,
                        start);
  return Outcome::FallBack;
}

std::string Named(std::string_view name) { return fmt::format("Scene '{}'", name); }

}  // namespace

Outcome Load(std::string_view name) {
  const Outcome o = Decide(Named(name), SceneManager::IsRegistered(name));
  if (o == Outcome::Named) SceneManager::LoadScene(name);
  if (o == Outcome::FallBack) SceneManager::LoadScene(Scenes::StartSceneIndex);
  return o;
}

Outcome LoadBuildIndex(int buildIndex) {
  const bool registered = SceneManager::IsBuildIndexRegistered(buildIndex);
  Outcome o = Outcome::Named;
  // Decide would also end in Stay here, but its message would name the same index twice.
  if (!registered && buildIndex == Scenes::StartSceneIndex) {
    // Falling back to the scene that is missing would only fail again.
    platform::Log::Errorf("Scene with build index {} cannot be loaded: it is not registered; staying here",
                          buildIndex);
    o = Outcome::Stay;
  } else {
    o = Decide(fmt::format("Scene with build index {}", buildIndex), registered);
  }
  if (o == Outcome::Named) SceneManager::LoadScene(buildIndex);
  if (o == Outcome::FallBack) SceneManager::LoadScene(Scenes::StartSceneIndex);
  return o;
}

Outcome LoadAsync(std::string_view name, std::shared_ptr<platform::AsyncOperation>& op) {
  const Outcome o = Decide(Named(name), SceneManager::IsRegistered(name));
  // Cleared before either load, so on Stay the caller is not left holding an operation from an
  // earlier call.
  op.reset();
  if (o == Outcome::Named) op = SceneManager::LoadSceneAsync(name);
  if (o == Outcome::FallBack) op = SceneManager::LoadSceneAsync(Scenes::StartSceneIndex);
  return o;
}

}  // namespace game::NextScene
