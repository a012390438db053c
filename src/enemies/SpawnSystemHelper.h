#pragma once
// The scene's object pool. Short-lived battle objects (sparks, blood, explosions,
// floating texts, arrows, bullets) are created once when the scene starts and
// then handed out in rotation; nothing is created or destroyed during play.
//
// Each template has a strict ring: the next copy is handed out even when it is
// still in use, which simply takes it over. The number of copies of a template
// therefore bounds how many of it can be seen at once.
//
// Apart from the rings the pool keeps spares: objects made from a template
// whose use is over for good (a collected coin, a dead enemy's health bar).
// A spare is switched off, never taken over while in use, and handed out again
// as if made new, so a long battle does not make and keep one per enemy.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {

class SpawnSystemHelper : public platform::Component {
 public:
  // Templates to pool and their copy counts, same index.
  std::vector<const platform::Template*> objectsToPreload;
  std::vector<int> objectsToPreloadTimes;
  bool hideObjectsInHierarchy = false;  // kept for scene data; the game has no editor views
  bool allObjectsLoaded = false;
  // Pools and cursors keyed by the template's identity.
  std::map<const platform::Template*, std::vector<platform::Handle<platform::GameObject>>> instantiatedObjects;
  std::map<const platform::Template*, int> poolCursors;

  static SpawnSystemHelper* instance() { return instance_.get(); }
  static bool AllObjectsLoaded();

  // The next copy of `templateObject`, switched on when asked; null (with an
  // error line) when the template was not preloaded.
  static platform::GameObject* GetNextObject(const platform::Template* templateObject, bool activateObject = true);
  // The same, moved first to (position.x, position.y, 0).
  static platform::GameObject* GetNextObject(const platform::Template* templateObject, platform::Vector2 position,
                                             bool activateObject = true);
  static void PreloadObject(const platform::Template* templateObject, int poolSize);
  static void UnloadObjects(const platform::Template* templateObject);

  // A switched-off spare of `templateObject` moved to `position` and switched
  // on, or a new copy made there when there is none (or no pool); null only
  // when the template makes nothing.
  static platform::GameObject* TakeSpare(const platform::Template* templateObject, platform::Vector3 position);
  // Switches `go` off and keeps it as a spare of `templateObject`; without a
  // pool it is destroyed instead.
  static void Retire(const platform::Template* templateObject, platform::GameObject* go);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static platform::GameObject* Next(const platform::Template* templateObject, const platform::Vector2* position,
                                    bool activateObject);
  platform::GameObject* NextObject(const platform::Template* templateObject, const platform::Vector2* position,
                                   bool activateObject);
  void Preload(const platform::Template* templateObject, int poolSize);
  void Unload(const platform::Template* templateObject);

  std::map<const platform::Template*, std::vector<platform::Handle<platform::GameObject>>> spares_;

  static inline platform::Handle<SpawnSystemHelper> instance_;
};

}  // namespace game
