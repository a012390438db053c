#pragma once
// The physics queries of the game: overlaps, shape casts, segments and rays
// against the colliders of the loaded scenes, filtered by layer mask.
//
// Order of hits (every query, deterministic):
//   1. by `distance`, the travel along the query before the contact (nearest first);
//   2. at equal distance - which is every hit of a zero-distance cast, i.e. an
//      overlap - by how far the collider's nearest point is from the query's
//      centre (0 when the centre is inside the collider);
//   3. then by collider creation order, oldest first.
// A segment or ray that starts inside a collider hits it at distance 0, at its
// start point. Touching counts as overlapping.
//
// Where colliders are: where their transforms were at the last sync - the
// start of each frame, after each fixed step, and whenever SyncTransforms() is
// called (without a PhysicsSystem, at the first query of each frame). A
// collider enabled during the current frame (a pooled object taken out, then
// placed) is tested where it stands at each query of that frame.
//
// The ...NonAlloc variants fill a caller-owned vector (cleared first) and
// return the number of hits; once the vector has grown to the largest result
// they allocate nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

// What a question that found nothing learnt: a box of the world that no
// collider of the mask's layers comes near, good for as long as nothing on
// those layers is added, moved, resized or taken away. An enemy asks whether
// anything is in its reach or its line of fire every frame from nearly the
// same place; with one of these kept beside the question, the search runs
// again only when the question leaves the box or those layers change, and the
// answer is the same as the search's.
struct ClearArea {
  Vector2 lo{}, hi{};
  int layerMask = 0;
  std::uint64_t changes = ~std::uint64_t{0};  // of the mask's layers when the box was found clear
  // The collider a line check last found, tried first the next time: a line
  // that runs well inside an unturned box (an enemy's line into the wall)
  // surely hits it, whatever the search would meet first.
  int lastHit = -1;
};

class Physics2D {
 public:
  static constexpr int AllLayers = -1;

  // Both defined in Physics2D.cpp, beside the reset that registers with the engine.
  static bool queriesHitTriggers;  // true
  // Sync every collider before every query: exact but costly; for tools and tests.
  static bool autoSyncTransforms;  // false

  // Brings every collider to its transform now.
  static void SyncTransforms();

  // ---- overlaps -------------------------------------------------------------
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
  static int OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                   int layerMask = AllLayers);

  // Whether OverlapCircle would find anything: the first collider found ends the search.
  static bool OverlapCircleAny(Vector2 point, float radius, int layerMask = AllLayers);
  // The same, answered from `clear` while the circle lies in it; a search that
  // finds nothing leaves there the clear box around the circle.
  static bool OverlapCircleAny(Vector2 point, float radius, int layerMask, ClearArea& clear);

  // `size` is the full width and height; `angle` turns the box, in degrees.
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                int layerMask = AllLayers);
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
  static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::vector<Collider2D*>& results,
                                int layerMask = AllLayers);

  // ---- shape casts ----------------------------------------------------------
  // A circle swept from `origin` along `direction` for `distance`; distance 0
  // (or no direction) is an overlap test reporting hits.
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = 0,
                                 int layerMask = AllLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = 0, int layerMask = AllLayers);
  static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                std::vector<RaycastHit2D>& results, float distance = 0,
                                int layerMask = AllLayers);

  // Of the hits CircleCast(origin, radius, zero) would report, the one whose
  // `transform` stands nearest to `origin` by 2D distance, when nearer than
  // `within`; of equal distances, the first the cast would list. A target
  // search that needs only the nearest asks this: no list, no sort, and only
  // the colliders that can still win are measured exactly.
  static RaycastHit2D NearestInCircle(Vector2 origin, float radius, int layerMask = AllLayers,
                                      float within = Mathf::Infinity);

  static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance = 0,
                              int layerMask = AllLayers);
  static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                              float distance = 0, int layerMask = AllLayers);
  static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                             std::vector<RaycastHit2D>& results, float distance = 0,
                             int layerMask = AllLayers);

  // ---- segments and rays ----------------------------------------------------
  // The segment from `start` to `end`: every collider it crosses, nearest first.
  // A segment of no length reports the colliders containing its point.
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = AllLayers);
  static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, int layerMask = AllLayers);
  static int LinecastNonAlloc(Vector2 start, Vector2 end, std::vector<RaycastHit2D>& results,
                              int layerMask = AllLayers);
  // The same, with no hits straight from `clear` while the segment lies in it
  // (see OverlapCircleAny): a missile's path through open sky.
  static int LinecastNonAlloc(Vector2 start, Vector2 end, std::vector<RaycastHit2D>& results, int layerMask,
                              ClearArea& clear);
  // Whether `clear` alone says the segment crosses nothing (no search; false
  // means only that a search must tell).
  static bool InClearArea(Vector2 start, Vector2 end, int layerMask, const ClearArea& clear);

  // A ray of `distance` (infinite by default) along `direction` (normalised here).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = AllLayers);
  // Whether Raycast would hit anything: the first hit found ends the search.
  static bool RaycastAny(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                         int layerMask = AllLayers);
  // The same, answered from `clear` while the ray lies in it (see OverlapCircleAny).
  static bool RaycastAny(Vector2 origin, Vector2 direction, float distance, int layerMask, ClearArea& clear);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = Mathf::Infinity, int layerMask = AllLayers);
  static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                             float distance = Mathf::Infinity, int layerMask = AllLayers);
};

// Room for the hits of one ...NonAlloc query, lent for a scope: taken from a
// free list and given back when the lease ends, so objects that query once
// in their short lives (a shell bursting, a first strike) reuse the room of
// those before them instead of growing a vector each.
class HitBuffer {
 public:
  HitBuffer();
  ~HitBuffer();
  HitBuffer(const HitBuffer&) = delete;
  HitBuffer& operator=(const HitBuffer&) = delete;
  std::vector<RaycastHit2D>& hits() { return *hits_; }
  const RaycastHit2D& operator[](size_t i) const { return (*hits_)[i]; }

 private:
  std::vector<RaycastHit2D>* hits_;
};

}  // namespace platform
