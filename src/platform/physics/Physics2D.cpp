/*
 * Static front of the physics queries: each call readies the world, hands it a shape, segment or
 * ray and turns what comes back into the caller's form. Calls that list hits, and most that return
 * one, have the world fill its shared scratch list, which is copied or read at once because the
 * next query reuses it. The yes-or-no calls and the nearest search get their answer directly. Hit
 * order is the world's; nothing here sorts or filters.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Resets.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// These starting values are repeated in the reset at the end of the file; change both together.
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::autoSyncTransforms = false;

namespace {

using Hits = std::vector<PhysicsWorld::Hit>;

// Queries reach the world through here, so PrepareQuery has run before any shape is tested.
// Calling PhysicsWorld::Get() directly for a query would skip that step.
PhysicsWorld& Ready() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.PrepareQuery();
  return w;
}

PhysicsWorld::QueryShape Circle(Vector2 centre, float radius) {
  PhysicsWorld::QueryShape q;
  q.centre = centre;
  q.radius = radius;
  return q;
}

PhysicsWorld::QueryShape Box(Vector2 centre, Vector2 size, float angle) {
  PhysicsWorld::QueryShape q;
  q.box = true;
  q.centre = centre;
  // Callers give the full width and height, the world takes halves: a size of (4, 2) becomes (2,
  // 1).
  q.halfExtents = size * 0.5f;
  q.angleDegrees = angle;
  return q;
}

int ToColliders(const Hits& hits, std::vector<Collider2D*>& out) {
  // Results replace whatever the vector held. Clearing keeps its capacity, so a caller that passes
  // the same vector again allocates only when there are more hits than it has had room for.
  out.clear();
  for (const auto& h : hits) out.push_back(h.hit.collider);
  return static_cast<int>(out.size());
}

int ToHits(const Hits& hits, std::vector<RaycastHit2D>& out) {
  out.clear();
  for (const auto& h : hits) out.push_back(h.hit);
  return static_cast<int>(out.size());
}

// With no hits the caller gets a default RaycastHit2D, so `front` is never called on an empty
// list.
RaycastHit2D First(const Hits& hits) { return hits.empty() ? RaycastHit2D{} : hits.front().hit; }

}  // namespace

// Goes straight to Sync rather than through Ready, as no query follows.
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }

// ---- overlaps ----------------------------------------------------------------

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
  PhysicsWorld& w = Ready();
  // An overlap is a cast that goes nowhere: with an empty direction and distance 0 the circle is
  // tested just where it stands. The box overlaps work the same way.
  w.ShapeCast(Circle(point, radius), {}, 0, layerMask, w.scratch());
  return ToColliders(w.scratch(), results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  // The All forms build a new vector on each call; code that asks often can keep one and use the
  // NonAlloc form.
  std::vector<Collider2D*> out;
  OverlapCircleNonAlloc(point, radius, out, layerMask);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  PhysicsWorld& w = Ready();
  // Gathers the hits as the list form does, then keeps the collider of the first.
  w.ShapeCast(Circle(point, radius), {}, 0, layerMask, w.scratch());
  return First(w.scratch()).collider;
}

bool Physics2D::OverlapCircleAny(Vector2 point, float radius, int layerMask) {
  return Ready().AnyOverlap(point, radius, layerMask);
}

bool Physics2D::OverlapCircleAny(Vector2 point, float radius, int layerMask, ClearArea& clear) {
  // The same test as above, with `clear` handed to the world by pointer for it to work with; the
  // other overload leaves that argument out.
  return Ready().AnyOverlap(point, radius, layerMask, &clear);
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::vector<Collider2D*>& results,
                                  int layerMask) {
  PhysicsWorld& w = Ready();
  w.ShapeCast(Box(point, size, angle), {}, 0, layerMask, w.scratch());
  return ToColliders(w.scratch(), results);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapBoxNonAlloc(point, size, angle, out, layerMask);
  return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
  PhysicsWorld& w = Ready();
  w.ShapeCast(Box(point, size, angle), {}, 0, layerMask, w.scratch());
  return First(w.scratch()).collider;
}

// ---- shape casts ---------------------------------------------------------------

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                  float distance, int layerMask) {
  PhysicsWorld& w = Ready();
  w.ShapeCast(Circle(origin, radius), direction, distance, layerMask, w.scratch());
  return ToHits(w.scratch(), results);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
  std::vector<RaycastHit2D> out;
  CircleCastNonAlloc(origin, radius, direction, out, distance, layerMask);
  return out;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
  PhysicsWorld& w = Ready();
  w.ShapeCast(Circle(origin, radius), direction, distance, layerMask, w.scratch());
  return First(w.scratch());
}

RaycastHit2D Physics2D::NearestInCircle(Vector2 origin, float radius, int layerMask, float within) {
  PhysicsWorld& w = Ready();
  PhysicsWorld::Hit h;
  // `h` is read only when the world reports a find; otherwise the answer is a default hit, as in
  // First. This search fills its own Hit and leaves the scratch list alone.
  return w.NearestOverlap(origin, radius, layerMask, within, h) ? h.hit : RaycastHit2D{};
}

int Physics2D::BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::vector<RaycastHit2D>& results, float distance, int layerMask) {
  PhysicsWorld& w = Ready();
  // The angle turns the box itself and is separate from `direction`, along which it is moved.
  w.ShapeCast(Box(origin, size, angle), direction, distance, layerMask, w.scratch());
  return ToHits(w.scratch(), results);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  BoxCastNonAlloc(origin, size, angle, direction, out, distance, layerMask);
  return out;
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
  PhysicsWorld& w = Ready();
  w.ShapeCast(Box(origin, size, angle), direction, distance, layerMask, w.scratch());
  return First(w.scratch());
}

// ---- segments and rays -----------------------------------------------------------

int Physics2D::LinecastNonAlloc(Vector2 start, Vector2 end, std::vector<RaycastHit2D>& results, int layerMask) {
  PhysicsWorld& w = Ready();
  w.Segment(start, end, layerMask, false, w.scratch());
  return ToHits(w.scratch(), results);
}

int Physics2D::LinecastNonAlloc(Vector2 start, Vector2 end, std::vector<RaycastHit2D>& results, int layerMask,
                                ClearArea& clear) {
  PhysicsWorld& w = Ready();
  w.Segment(start, end, layerMask, false, w.scratch(), &clear);
  return ToHits(w.scratch(), results);
}

bool Physics2D::InClearArea(Vector2 start, Vector2 end, int layerMask, const ClearArea& clear) {
  return Ready().InClearArea(start, end, layerMask, clear);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
  std::vector<RaycastHit2D> out;
  LinecastNonAlloc(start, end, out, layerMask);
  return out;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
  PhysicsWorld& w = Ready();
  // Passes true where the list forms pass false, since only the front hit is used here; a caller
  // that needs the others must use LinecastAll or LinecastNonAlloc. Raycast does the same with
  // Ray.
  w.Segment(start, end, layerMask, true, w.scratch());
  return First(w.scratch());
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results, float distance,
                               int layerMask) {
  PhysicsWorld& w = Ready();
  w.Ray(origin, direction, distance, layerMask, false, w.scratch());
  return ToHits(w.scratch(), results);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastNonAlloc(origin, direction, out, distance, layerMask);
  return out;
}

bool Physics2D::RaycastAny(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return Ready().AnyOnRay(origin, direction, distance, layerMask);
}

bool Physics2D::RaycastAny(Vector2 origin, Vector2 direction, float distance, int layerMask, ClearArea& clear) {
  return Ready().AnyOnRay(origin, direction, distance, layerMask, &clear);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  PhysicsWorld& w = Ready();
  w.Ray(origin, direction, distance, layerMask, true, w.scratch());
  return First(w.scratch());
}

namespace {
// Never destroyed, like the world: a lease may end while statics are torn down.
std::vector<std::vector<RaycastHit2D>*>& FreeHitBuffers() {
  static auto& free = *new std::vector<std::vector<RaycastHit2D>*>;
  return free;
}
}  // namespace

HitBuffer::HitBuffer() {
  // Takes the buffer given back last, or makes one when none is free. Leases held at the same time
  // get different vectors: two nested ones make two at first, and later pairs reuse them. The list
  // has no lock, so leases must not start or end on two threads at once.
  auto& free = FreeHitBuffers();
  if (free.empty()) {
    hits_ = new std::vector<RaycastHit2D>;
  } else {
    hits_ = free.back();
    free.pop_back();
  }
}

HitBuffer::~HitBuffer() {
  // Emptied before it goes back, so the next lease starts with no hits but keeps the memory
  // already grown.
  hits_->clear();
  FreeHitBuffers().push_back(hits_);
}

namespace {
// The constant exists for its initialiser, which registers the reset at start-up; a setting
// changed during one engine's life then does not carry over once the Engine resets have run.
[[maybe_unused]] const bool kResetRegistered = RegisterReset(ResetScope::Engine, "physics query settings", [] {
  Physics2D::queriesHitTriggers = true;
  Physics2D::autoSyncTransforms = false;
});
}  // namespace

}  // namespace platform
