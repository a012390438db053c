#pragma once
// Scenes own their objects; the scene manager registers scenes by name and
// build index and loads them at the end of a frame, at once or in the
// background with a progress value.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject*);
  friend struct ObjectAccess;
  Scene(std::string n, int index) : name_(std::move(n)), buildIndex_(index) {}
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Destroyed objects of kept templates, waiting for their template's next
  // Instantiate: every object of each parked tree in scene order, and the roots.
  std::vector<std::unique_ptr<GameObject>> parked_;
  std::vector<GameObject*> parkedRoots_;
};

// Progress of a background load: rises from 0 to 0.9 while the scene is being
// prepared, then the scene switches at the end of a frame and isDone turns true.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static void Register(std::string name, int buildIndex, SceneBuilder builder);
  static void ClearRegistry();
  static bool IsRegistered(std::string_view name);
  static bool IsBuildIndexRegistered(int buildIndex);

  // Both switch at the end of the current frame. Unknown scenes log and do nothing.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Seconds of real time a background load takes to reach 0.9.
  static void SetBackgroundLoadSeconds(float s);

  static Scene& GetActiveScene();
  static std::string ActiveSceneName();
  static int ActiveSceneBuildIndex();
  static int sceneCountInBuildSettings();

  // Called after every load, with the new active scene.
  static int AddSceneLoaded(std::function<void(Scene&)> listener);
  static void RemoveSceneLoaded(int id);
};

// Templates: builders registered under resource paths. Instantiating runs the
// builder into a fresh object, so references inside a template always point
// inside the new copy. The template's address is its identity.
struct Template {
  std::string path;
  std::string name;  // last segment of the path; the root object's name
  std::function<void(GameObject&)> build;
  bool keep = false;       // copies are parked when destroyed and made again from the park
  unsigned generation = 0;  // counts the builders registered under the path
};

class Templates {
 public:
  // Registering a path again replaces its builder but keeps its identity.
  static const Template* Register(std::string path, std::function<void(GameObject&)> build);
  // "Load the template at path P": none for an unknown path.
  static const Template* Find(std::string_view path);
  static std::vector<std::string> Paths();
  static void Clear();
  // Copies of the template at `path` are kept when destroyed and handed out
  // again by Instantiate, as if made new (see Component::Renew): a battle
  // that makes and ends the same kind of object all the time then allocates
  // nothing for it. False when no template has the path. `keep` false makes
  // every copy new again (copies parked already stay parked).
  static bool KeepForReuse(std::string_view path, bool keep = true);
};

GameObject* Instantiate(const Template* t, Vector3 position = {}, float rotationZ = 0,
                        Transform* parent = nullptr);
// Runs `build` with lifecycle calls held back until it returns, like a template.
GameObject* CreateBuilt(std::string name, const std::function<void(GameObject&)>& build,
                        Transform* parent = nullptr);

// Look-ups across the loaded scenes, in creation order.
namespace detail {
const std::vector<Component*>& AllComponents();
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Component* c : detail::AllComponents())
    if (auto* t = dynamic_cast<T*>(c))
      if (c->alive() && (includeInactive || c->isActiveAndEnabled())) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : detail::AllComponents())
    if (auto* t = dynamic_cast<T*>(c))
      if (c->alive() && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
  return out;
}
GameObject* FindWithTag(std::string_view tag);  // active objects only
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* FindGameObject(std::string_view name);  // active objects only

}  // namespace platform
