/*
 * Keeps two process-wide lists, scenes and object templates, and turns their entries into live
 * objects. A load request only leaves a build index in the current engine's state; LoadNow later
 * does the switch, tearing down the active scene before running the new builder and then the
 * listeners. Instantiate and CreateBuilt wrap their builders in the same BeginBuild/EndBuild pair
 * as LoadNow. The tag and name look-ups walk the objects of the active scene, then those of the
 * persistent one.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"

namespace platform {

float gBackgroundLoadSeconds = kDefaultBackgroundLoadSeconds;

namespace {
// Built on first call, so a registration made during static initialization in another file finds
// the list ready.
std::vector<SceneEntry>& Registry() {
  static std::vector<SceneEntry> r;
  return r;
}
struct TemplateRegistry {
  // Held by pointer so a Template stays at its address while the vector grows; objects keep that
  // address in template_.
  std::vector<std::unique_ptr<Template>> items;
};
TemplateRegistry& TR() {
  static TemplateRegistry t;
  return t;
}
// The result points into the registry vector: Register or ClearRegistry can leave it dangling, so
// callers use it at once or copy what they need.
const SceneEntry* ByName(std::string_view name) {
  for (auto& s : Registry())
    if (s.name == name) return &s;
  return nullptr;
}
const SceneEntry* ByIndex(int index) {
  for (auto& s : Registry())
    if (s.buildIndex == index) return &s;
  return nullptr;
}
}  // namespace

struct ObjectAccess {
  // Visits objects not yet removed until `f` returns false, which ends both loops. `f` must not
  // add to or erase from a scene's objects_, since that would invalidate the running iteration.
  template <class F>
  static void ForEachObject(F&& f) {
    Engine::Impl& e = CurrentImpl();
    for (Scene* s : {e.active.get(), e.persistent.get()})
      for (auto& go : s->objects_)
        if (!go->removed_ && !f(go.get())) return;
  }
  static bool Removed(const GameObject* go) { return go->removed_; }
};

const std::vector<SceneEntry>& SceneRegistry() { return Registry(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->transform()->parent() && !ObjectAccess::Removed(go.get())) out.push_back(go.get());
  return out;
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  auto& r = Registry();
  // Drops a match on either key, so a name or an index finds one entry at most. With ("A", 1) and
  // ("B", 2) present, registering ("B", 1) removes both. This has to run before the push_back
  // below moves `name` away.
  std::erase_if(r, [&](const SceneEntry& e) { return e.name == name || e.buildIndex == buildIndex; });
  r.push_back({std::move(name), buildIndex, std::move(builder)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }
bool SceneManager::IsRegistered(std::string_view name) { return ByName(name) != nullptr; }
bool SceneManager::IsBuildIndexRegistered(int buildIndex) { return ByIndex(buildIndex) != nullptr; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }
void SceneManager::SetBackgroundLoadSeconds(float s) { gBackgroundLoadSeconds = s; }

void SceneManager::LoadScene(std::string_view name) {
  const SceneEntry* s = ByName(name);
  if (!s) {
    Log::Errorf("Scene '{}' couldn't be loaded: it is not registered", name);
    return;
  }
  // Stored as an index, not a pointer, so registry changes before the switch can't leave it
  // dangling. A second request before the switch overwrites the first.
  CurrentImpl().pendingLoad = s->buildIndex;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!ByIndex(buildIndex)) {
    Log::Errorf("Scene with build index {} couldn't be loaded: it is not registered", buildIndex);
    return;
  }
  CurrentImpl().pendingLoad = buildIndex;
}

static std::shared_ptr<AsyncOperation> StartAsync(const SceneEntry* s) {
  auto op = std::make_shared<AsyncOperation>();
  if (!s) {
    // An unknown scene gives an operation that is finished from the start, so code waiting on
    // isDone doesn't hang; its progress stays 0.
    op->isDone = true;
    return op;
  }
  CurrentImpl().asyncLoad = Engine::Impl::AsyncLoad{op, s->buildIndex, Time::frameCount()};
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const SceneEntry* s = ByName(name);
  if (!s) Log::Errorf("Scene '{}' couldn't be loaded: it is not registered", name);
  return StartAsync(s);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneEntry* s = ByIndex(buildIndex);
  if (!s) Log::Errorf("Scene with build index {} couldn't be loaded: it is not registered", buildIndex);
  return StartAsync(s);
}

// The reference is good until the next LoadNow, which replaces the scene object.
Scene& SceneManager::GetActiveScene() { return *CurrentImpl().active; }
std::string SceneManager::ActiveSceneName() { return CurrentImpl().active->name(); }
int SceneManager::ActiveSceneBuildIndex() { return CurrentImpl().active->buildIndex(); }

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> listener) {
  Engine::Impl& e = CurrentImpl();
  int id = e.nextListenerId++;
  e.sceneLoadedListeners[id] = std::move(listener);
  return id;
}

void SceneManager::RemoveSceneLoaded(int id) { CurrentImpl().sceneLoadedListeners.erase(id); }

void Engine::Impl::LoadNow(int buildIndex) {
  const SceneEntry* entry = ByIndex(buildIndex);
  // The entry may have been unregistered since the request; the old scene then stays as it is.
  if (!entry) return;
  // Systems hear of the unload first, while the old scene's objects still exist.
  for (auto& sys : Engine::Get().systems()) sys->OnSceneUnloading();
  UnloadScene(*active);
  Compact();
  active.reset(new Scene(entry->name, entry->buildIndex));
  SceneBuilder builder = entry->builder;  // the registry may change while it builds
  BeginBuild();
  if (builder) builder(*active);
  EndBuild();
  Log::Infof("Scene '{}' loaded", active->name());
  // Runs over a copy because a listener may add or remove listeners. The look-up by id skips one
  // removed during this round: if listener 1 removes listener 2, 2 isn't called. One added now
  // waits for the next load.
  auto listeners = sceneLoadedListeners;
  for (auto& [id, fn] : listeners)
    if (sceneLoadedListeners.count(id)) fn(*active);
}

// ---- templates -----------------------------------------------------------

const Template* Templates::Register(std::string path, std::function<void(GameObject&)> build) {
  for (auto& t : TR().items)
    if (t->path == path) {
      t->build = std::move(build);
      // NoteBuilt receives this number with each kept copy, which ties the copy to the builder
      // that made it.
      ++t->generation;  // copies parked from the old builder are not handed out again
      return t.get();
    }
  auto t = std::make_unique<Template>();
  size_t slash = path.rfind('/');
  // "enemies/walker" gives "walker"; a path without a slash is used whole. Worked out before
  // `path` is moved from.
  t->name = slash == std::string::npos ? path : path.substr(slash + 1);
  t->path = std::move(path);
  t->build = std::move(build);
  TR().items.push_back(std::move(t));
  return TR().items.back().get();
}

const Template* Templates::Find(std::string_view path) {
  for (auto& t : TR().items)
    if (t->path == path) return t.get();
  return nullptr;
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (auto& t : TR().items) out.push_back(t->path);
  return out;
}

// Destroys the templates, so pointers given out by Register and Find are dead afterwards.
void Templates::Clear() { TR().items.clear(); }

bool Templates::KeepForReuse(std::string_view path, bool keep) {
  for (auto& t : TR().items)
    if (t->path == path) {
      // Read at each Instantiate: a copy built while this was false was never passed to NoteBuilt.
      t->keep = keep;
      return true;
    }
  return false;
}

// Unlike Instantiate, sets no template_ on the object and never looks for a parked copy.
GameObject* CreateBuilt(std::string name, const std::function<void(GameObject&)>& build, Transform* parent) {
  Engine::Impl& e = CurrentImpl();
  e.BeginBuild();
  GameObject* go = GameObject::Create(std::move(name), parent);
  if (build) build(*go);
  e.EndBuild();
  return go;
}

GameObject* Instantiate(const Template* t, Vector3 position, float rotationZ, Transform* parent) {
  if (!t) {
    Log::Error("Instantiate: the template to copy is none");
    return nullptr;
  }
  Engine::Impl& e = CurrentImpl();
  e.BeginBuild();
  // Null when the template isn't kept or no parked copy is available; the object is then built
  // from scratch.
  GameObject* go = t->keep ? e.TakeParked(t, parent) : nullptr;
  if (!go) {
    go = GameObject::Create(t->name, parent);
    // Set before the builder runs, so code in it can already see which template the object comes
    // from.
    go->template_ = t;
    if (t->build) t->build(*go);
    if (t->keep) e.NoteBuilt(go, go, t->generation);
  }
  // Position and angle are world values, so they are set once the parent is known, on new and
  // reused copies alike. Doing it before EndBuild lets the held-back lifecycle calls see the final
  // place.
  go->transform()->SetPosition(position);
  go->transform()->SetEulerZ(rotationZ);
  e.EndBuild();
  return go;
}

// ---- look-ups ------------------------------------------------------------

namespace detail {
const std::vector<Component*>& AllComponents() { return CurrentImpl().all; }
}  // namespace detail



GameObject* FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ObjectAccess::ForEachObject([&](GameObject* go) {
    if (go->activeInHierarchy() && go->tag == tag) {
      found = go;
      // Ends the walk, so with several matches the first in the active scene wins over any in the
      // persistent one.
      return false;
    }
    return true;
  });
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ObjectAccess::ForEachObject([&](GameObject* go) {
    if (go->activeInHierarchy() && go->tag == tag) out.push_back(go);
    // Never stops early: every match is wanted.
    return true;
  });
  return out;
}

GameObject* FindGameObject(std::string_view name) {
  GameObject* found = nullptr;
  ObjectAccess::ForEachObject([&](GameObject* go) {
    if (go->activeInHierarchy() && go->name == name) {
      found = go;
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace platform
