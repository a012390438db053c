/*
 * Hands out ready-made objects by template. The static calls forward to the pool held in instance_
 * and cope with a scene that has none. Start fills the rings through Preload, and GetNextObject
 * walks them with one cursor per template. TakeSpare and Retire work on a separate store, spares_,
 * which preloading and unloading do not touch.
 */
#include "enemies/SpawnSystemHelper.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace game {

using platform::GameObject;
using platform::Template;

namespace {
// The maps are keyed by this pointer, so the logged id tells apart templates that share a name.
const void* IdOf(const Template* t) { return static_cast<const void*>(t); }
const char* NameOf(const Template* t) { return t ? t->name.c_str() : "(none)"; }
}  // namespace

void SpawnSystemHelper::Awake() {
  if (instance_) platform::Log::Warning("SpawnSystemHelper: a scene should hold only one pool; the newest one serves");
  // Set in Awake so that the static calls find the pool before Start fills it.
  instance_ = this;
}

void SpawnSystemHelper::Start() {
  allObjectsLoaded = false;
  // Entries pair up by index, so 5 templates with 3 counts preload only the first 3.
  const size_t n = std::min(objectsToPreload.size(), objectsToPreloadTimes.size());
  if (n != objectsToPreload.size() || n != objectsToPreloadTimes.size())
    platform::Log::Warningf("SpawnSystemHelper: {} templates but {} copy counts; only the first {} are pooled",
                            objectsToPreload.size(), objectsToPreloadTimes.size(), n);
  for (size_t i = 0; i < n; ++i) Preload(objectsToPreload[i], objectsToPreloadTimes[i]);
  allObjectsLoaded = true;
}

bool SpawnSystemHelper::AllObjectsLoaded() { return instance_ && instance_->allObjectsLoaded; }

GameObject* SpawnSystemHelper::GetNextObject(const Template* templateObject, bool activateObject) {
  return Next(templateObject, nullptr, activateObject);
}

GameObject* SpawnSystemHelper::GetNextObject(const Template* templateObject, platform::Vector2 position,
                                             bool activateObject) {
  return Next(templateObject, &position, activateObject);
}

// A null position leaves the copy where it last was, which lets both overloads share this path.
GameObject* SpawnSystemHelper::Next(const Template* templateObject, const platform::Vector2* position,
                                    bool activateObject) {
  if (!instance_) {
    platform::Log::Errorf("SpawnSystemHelper: object '{}' (id {}) has not been preloaded: the scene has no pool",
                          NameOf(templateObject), IdOf(templateObject));
    return nullptr;
  }
  return instance_->NextObject(templateObject, position, activateObject);
}

GameObject* SpawnSystemHelper::NextObject(const Template* templateObject, const platform::Vector2* position,
                                          bool activateObject) {
  auto pool = instantiatedObjects.find(templateObject);
  if (pool == instantiatedObjects.end() || pool->second.empty()) {
    platform::Log::Errorf("SpawnSystemHelper: object '{}' (id {}) has not been preloaded", NameOf(templateObject),
                          IdOf(templateObject));
    return nullptr;
  }
  // A reference, so the advance below is stored in the map.
  int& cursor = poolCursors[templateObject];
  const int size = static_cast<int>(pool->second.size());
  if (cursor < 0 || cursor >= size) cursor = 0;
  const int i = cursor;
  // In a ring of 3, cursor 2 hands out slot 2 and wraps to 0. It advances before the null check,
  // so an emptied slot costs one null result and the next call moves on. Callers must therefore
  // expect null even for a preloaded template.
  cursor = (i + 1) % size;
  GameObject* copy = pool->second[static_cast<size_t>(i)].get();
  if (!copy) return nullptr;  // destroyed by its user; the slot stays empty
  // Moved before it is switched on, because OnEnable may read the position: a Projectile starts
  // its hit path there and would otherwise sweep from its old place.
  if (position) copy->transform()->SetPosition({position->x, position->y, 0});
  if (activateObject) copy->SetActive(true);
  return copy;
}

// Takes the most recently retired spare first and drops dead entries on the way, so the loop ends
// with a usable object or an empty list, and the latter falls through to Instantiate.
GameObject* SpawnSystemHelper::TakeSpare(const Template* templateObject, platform::Vector3 position) {
  if (SpawnSystemHelper* pool = instance_.get()) {
    if (auto it = pool->spares_.find(templateObject); it != pool->spares_.end()) {
      auto& spares = it->second;
      while (!spares.empty()) {
        GameObject* spare = spares.back().get();
        spares.pop_back();
        // A handle can still yield an object whose destruction is already scheduled, so both tests
        // are needed.
        if (!spare || spare->destroyPending()) continue;  // destroyed meanwhile
        spare->transform()->SetPosition(position);
        spare->SetActive(true);
        return spare;
      }
    }
  }
  return platform::Instantiate(templateObject, position);
}

// Retire an object once per use and under the template it was made from. Neither is checked here,
// and a second entry would let TakeSpare give the same object to two users.
void SpawnSystemHelper::Retire(const Template* templateObject, GameObject* go) {
  if (!go) return;
  SpawnSystemHelper* pool = instance_.get();
  if (!pool || !templateObject) {
    platform::Destroy(go);
    go->SetActive(false);
    return;
  }
  pool->spares_[templateObject].emplace_back(go);
  go->SetActive(false);
}

void SpawnSystemHelper::PreloadObject(const Template* templateObject, int poolSize) {
  if (!instance_) {
    platform::Log::Errorf("SpawnSystemHelper: cannot preload '{}': the scene has no pool", NameOf(templateObject));
    return;
  }
  instance_->Preload(templateObject, poolSize);
}

// Calling this again for a template extends its ring: 5 copies and then 3 make 8, and try_emplace
// leaves the cursor where it was. A count of 0 leaves an empty ring, which NextObject reports as
// not preloaded.
void SpawnSystemHelper::Preload(const Template* templateObject, int poolSize) {
  if (!templateObject) {
    platform::Log::Error("SpawnSystemHelper: a preload entry has no template");
    return;
  }
  auto& pool = instantiatedObjects[templateObject];
  poolCursors.try_emplace(templateObject, 0);
  // A negative count is raised to 0 first, since casting it to size_t would ask for an enormous
  // reservation.
  pool.reserve(pool.size() + static_cast<size_t>(std::max(0, poolSize)));
  for (int k = 0; k < poolSize; ++k) {
    GameObject* copy = platform::Instantiate(templateObject, {0, 100, 0});
    // A failed copy is skipped, so the ring can be shorter than poolSize but starts without empty
    // slots.
    if (!copy) continue;
    copy->SetActive(false);
    pool.emplace_back(copy);
  }
}

void SpawnSystemHelper::UnloadObjects(const Template* templateObject) {
  if (!instance_) {
    platform::Log::Warningf("SpawnSystemHelper: nothing was preloaded for '{}' (id {})", NameOf(templateObject),
                            IdOf(templateObject));
    return;
  }
  instance_->Unload(templateObject);
}

void SpawnSystemHelper::Unload(const Template* templateObject) {
  auto pool = instantiatedObjects.find(templateObject);
  if (pool == instantiatedObjects.end()) {
    platform::Log::Warningf("SpawnSystemHelper: nothing was preloaded for '{}' (id {})", NameOf(templateObject),
                            IdOf(templateObject));
    return;
  }
  // Copies still in use are destroyed as well; slots whose object is already gone are passed over.
  for (auto& copy : pool->second)
    if (copy) platform::Destroy(copy.get());
  instantiatedObjects.erase(pool);
  // Dropped together with the ring, so a later preload starts again from slot 0.
  poolCursors.erase(templateObject);
}

}  // namespace game
