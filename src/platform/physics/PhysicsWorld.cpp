#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/DetMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

// Box2D's own overlap tolerance (b2TestOverlap): shapes this close touch.
constexpr float kTouching = 10.0f * b2_epsilon;
// A sweep counts as touching within this gap (world units).
constexpr float kSweepTolerance = 1e-5f;
constexpr int kSweepIterations = 32;
// Below this a segment is a point.
constexpr float kMinSegment = 1e-6f;
// Teleports (pooled objects placed anew) would fatten a proxy along the whole jump.
constexpr float kMaxPredictedMove = 1.0f;
// The room a collider's new tree box gets around its shape when it has left
// the old one: so many frames of its last move, at most kMaxRoom. Box2D adds
// its own 0.1 all round and four moves ahead.
constexpr float kRoomFrames = 8.0f;
constexpr float kMaxRoom = 0.5f;
// How far a collider's synced centre may stand from its transform's place when
// one is worked out from the other (a few float steps), and then some.
constexpr float kPlaceSlack = 1e-3f;
// How far a clear area reaches past the question that found it clear: an
// enemy walking at 3 units a second asks again every 20 frames.
constexpr float kClearReach = 1.0f;
// How near a clear area's edge a collider's tree box may come. The exact
// tests decide to within a few float steps; a ray's test starts from the
// collider's box grown by 0.01 + 1e-4 of its size, so the area keeps well
// clear of that.
float ClearMargin(Vector2 extent) { return 0.02f + 2e-4f * (extent.x + extent.y); }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void* ToUserData(int slot) { return reinterpret_cast<void*>(static_cast<intptr_t>(slot)); }
int FromUserData(void* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p)); }

// Box2D's own b2Transform::Set takes the C library's sine and cosine, which round
// differently on other CPUs; ours are the same everywhere.
b2Transform Placement(Vector2 centre, float radians) {
  b2Transform xf;
  xf.p = ToB2(centre);
  xf.q.s = DetMath::Sin(radians);
  xf.q.c = DetMath::Cos(radians);
  return xf;
}

// World placement of a collider's shape, from its transform and fields.
bool Measure(const Collider2D& c, Vector2& centre, float& angle, Vector2& extent) {
  const Transform* t = c.transform();
  float rotation = 0, sx = 1, sy = 1;
  for (const Transform* p = t; p; p = p->parent()) {
    rotation += p->localEulerZ();
    Vector3 s = p->localScale();
    sx *= s.x;
    sy *= s.y;
  }
  centre = t->LocalToWorld().Apply(c.offset);
  if (c.shapeType() == Collider2D::ShapeType::Circle) {
    float r = std::fabs(static_cast<const CircleCollider2D&>(c).radius) * std::max(std::fabs(sx), std::fabs(sy));
    extent = {r, r};
    angle = 0;
  } else {
    Vector2 size = static_cast<const BoxCollider2D&>(c).size;
    extent = {std::fabs(size.x * sx) * 0.5f, std::fabs(size.y * sy) * 0.5f};
    angle = rotation;
  }
  return Finite(centre) && Finite(extent) && Finite(angle);
}

// Box2D gives polygons a 0.01 skin; ours have none, so a box edge is where its size says.
void SetBox(b2PolygonShape& box, Vector2 halfExtents) {
  box.SetAsBox(halfExtents.x, halfExtents.y);
  box.m_radius = 0;
}

// Bad query input is logged, but a broken value fed every frame must not flood the log.
void ReportBadQuery(const char* what) {
  static int reported = 0;
  if (reported >= 20) return;
  ++reported;
  Log::Errorf("Physics2D: {} called with a non-finite position, size or distance; no hits{}", what,
              reported == 20 ? " (further reports suppressed)" : "");
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may still leave it while statics are torn down.
  static PhysicsWorld& world = *new PhysicsWorld;
  return world;
}

// ---- registry --------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) {
  if (c->slot_ >= 0) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[static_cast<size_t>(slot)];
  // Field by field: the shapes are written by Update before any use.
  e.collider = c;
  e.object = c->gameObject();
  e.transform = c->transform();
  e.proxy = b2_nullNode;
  e.layer = -1;
  e.centre = e.extent = {};
  e.angle = 0;
  e.warned = false;
  e.placed = false;
  e.bodyAt = ~0ul;
  c->slot_ = slot;
  ++count_;
  if (freshFrame_ != Time::frameCount()) {
    fresh_.clear();
    freshFrame_ = Time::frameCount();
  }
  fresh_.push_back(slot);
  int layer = c->gameObject()->layer;
  if (layer < 0 || layer >= Layers::kCount)
    Log::Warningf("Collider on \"{}\": layer {} is outside 0..31, so no query will hit it",
                  c->gameObject()->name, layer);
  Update(e);
}

void PhysicsWorld::Unregister(Collider2D* c) {
  if (c->slot_ < 0) return;
  Entry& e = entries_[static_cast<size_t>(c->slot_)];
  if (e.proxy != b2_nullNode) Unfile(e);
  e.collider = nullptr;
  freeSlots_.push_back(c->slot_);
  c->slot_ = -1;
  if (--count_ == 0) {
    // An empty world starts over: the next engine's frame numbers begin again.
    fresh_.clear();
    lastSyncFrame_ = freshFrame_ = -1;
    extent_ = 0;
  }
}

namespace {
Vector2 ShapeSize(const Collider2D& c) {
  if (c.shapeType() == Collider2D::ShapeType::Box) return static_cast<const BoxCollider2D&>(c).size;
  return {static_cast<const CircleCollider2D&>(c).radius, 0};
}
}  // namespace

void PhysicsWorld::Update(Entry& e) {
  const Collider2D& c = *e.collider;
  const Transform::PlaceKey key = e.transform->placeKey();
  const Vector2 size = ShapeSize(c);
  // Nothing it is measured from changed: it is where the last measure put it.
  if (e.placed && e.proxy != b2_nullNode && e.layer == e.object->layer && key == e.placeKey && c.offset == e.offset &&
      size == e.size)
    return;
  Vector2 centre, extent;
  float angle;
  if (!Measure(c, centre, angle, extent)) {
    if (!e.warned) {
      e.warned = true;
      Log::Errorf("Collider on \"{}\" has a non-finite position, rotation or size; it stays where it was",
                  e.collider->gameObject()->name);
    }
    return;
  }
  e.placeKey = key;
  e.offset = c.offset;
  e.size = size;
  const int layer = e.object->layer;
  // The object changed layer: its collider moves to that layer's tree.
  if (e.proxy != b2_nullNode && layer != e.layer) Unfile(e);
  if (e.proxy != b2_nullNode && centre == e.centre && angle == e.angle && extent == e.extent) return;
  Vector2 moved = centre - e.centre;
  // Most moves only carry the shape along: its turn and size, and the sine
  // and cosine worked out from them, stay as they were (to the bit).
  const bool turned = !e.placed || !SameBits(angle, e.angle);
  const bool resized = !e.placed || !SameBits(extent.x, e.extent.x) || !SameBits(extent.y, e.extent.y);
  e.centre = centre;
  e.angle = angle;
  e.extent = extent;
  if (e.collider->shapeType() == Collider2D::ShapeType::Box) {
    if (resized) SetBox(e.box, extent);
    if (turned) e.xf = Placement(centre, angle * kDeg2Rad);
  } else {
    e.circle.m_p.SetZero();
    e.circle.m_radius = extent.x;
    if (turned) e.xf = Placement(centre, 0);
  }
  e.xf.p = ToB2(centre);
  e.placed = true;
  if (e.proxy == b2_nullNode) {
    File(e);
    return;
  }
  b2AABB aabb;
  e.shape()->ComputeAABB(&aabb, e.xf, 0);
  b2DynamicTree& tree = trees_[e.layer];
  // Still inside its box in the tree: the tree needs nothing. (Box2D would
  // also shrink a box grown much larger than its shape; a larger box only
  // adds candidates, which the exact tests turn away.)
  if (tree.GetFatAABB(e.proxy).Contains(aabb)) return;
  if (moved.SqrMagnitude() > kMaxPredictedMove * kMaxPredictedMove) moved = {};
  // Out of its box: the new one has room for a few more frames of the same
  // motion all round, so a wall shaking on the spot or a missile on its way
  // is put back in the tree every few frames rather than every other one.
  const float room = std::min(kMaxRoom, kRoomFrames * std::max(std::fabs(moved.x), std::fabs(moved.y)));
  aabb.lowerBound -= b2Vec2(room, room);
  aabb.upperBound += b2Vec2(room, room);
  tree.MoveProxy(e.proxy, aabb, ToB2(moved));
  ++treeChanges_[e.layer];
  GrowExtent(tree, e.proxy);
}

void PhysicsWorld::File(Entry& e) {
  const int layer = e.object->layer;
  // A layer outside 0..31 is in no tree: no mask names it, so nothing hits it.
  if (layer < 0 || layer >= Layers::kCount) return;
  b2AABB aabb;
  e.shape()->ComputeAABB(&aabb, e.xf, 0);
  e.proxy = trees_[layer].CreateProxy(aabb, ToUserData(e.collider->slot_));
  e.layer = layer;
  ++treeCounts_[layer];
  ++treeChanges_[layer];
  occupied_ |= 1u << layer;
  GrowExtent(trees_[layer], e.proxy);
}

void PhysicsWorld::Unfile(Entry& e) {
  trees_[e.layer].DestroyProxy(e.proxy);
  ++treeChanges_[e.layer];
  if (--treeCounts_[e.layer] == 0) occupied_ &= ~(1u << e.layer);
  e.proxy = b2_nullNode;
  e.layer = -1;
}

void PhysicsWorld::RefileChangedLayers() {
  layerChanges_ = ObjectLayer::changes();
  for (Entry& e : entries_) {
    if (!e.collider || !e.placed || (e.proxy != b2_nullNode && e.layer == e.object->layer)) continue;
    if (e.proxy != b2_nullNode) Unfile(e);
    File(e);  // where it was last placed: positions still change only at a sync
  }
}

void PhysicsWorld::GrowExtent(const b2DynamicTree& tree, int32 proxy) {
  const b2AABB& fat = tree.GetFatAABB(proxy);
  extent_ = std::max({extent_, std::fabs(fat.lowerBound.x), std::fabs(fat.lowerBound.y),
                      std::fabs(fat.upperBound.x), std::fabs(fat.upperBound.y)});
}

void PhysicsWorld::Sync() {
  for (Entry& e : entries_)
    if (e.collider) Update(e);
  lastSyncFrame_ = Time::frameCount();
}

void PhysicsWorld::PrepareQuery() {
  if (ObjectLayer::changes() != layerChanges_) RefileChangedLayers();
  if (Physics2D::autoSyncTransforms || Time::frameCount() != lastSyncFrame_) {
    Sync();
    return;
  }
  if (freshFrame_ != lastSyncFrame_) return;
  for (int slot : fresh_) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (e.collider) Update(e);
  }
}

// ---- helpers of the queries ------------------------------------------------

bool PhysicsWorld::Accepts(const Entry& e, int layerMask) const {
  const Collider2D* c = e.collider;
  if (!c || e.proxy == b2_nullNode) return false;
  if (!LayerMask(layerMask).Contains(e.object->layer)) return false;
  return Physics2D::queriesHitTriggers || !c->isTrigger;
}

PhysicsWorld::Hit PhysicsWorld::MakeHit(const Entry& e, Vector2 point, Vector2 normal, float distance,
                                        float fraction, float gap) const {
  Hit h;
  Collider2D* c = e.collider;
  h.hit.collider = c;
  h.hit.gameObject = c->gameObject();
  h.hit.rigidbody = Body(e);
  h.hit.transform = h.hit.rigidbody ? h.hit.rigidbody->transform() : c->transform();
  h.hit.point = point;
  h.hit.normal = normal;
  h.hit.distance = distance;
  h.hit.fraction = fraction;
  h.gap = gap;
  h.order = c->creationOrder();
  return h;
}

// Looking up the body walks the object's parents and their components; a
// crowd's hits would do it for every hit of every query. The answer changes
// only with a parent changed or a body added or destroyed somewhere.
Rigidbody2D* PhysicsWorld::Body(const Entry& e) const {
  const unsigned long at = Transform::parentChanges() + Rigidbody2D::changes();
  if (e.bodyAt != at) {
    e.body = e.collider->attachedRigidbody();
    e.bodyAt = at;
  }
  return e.body;
}

// The point of the collider nearest to p and how far it is; p itself and 0 when
// p is inside (Box2D's distance is 0 there, its witness points are not p).
void PhysicsWorld::NearestPoint(const Entry& e, Vector2 p, Vector2& point, float& gap) const {
  b2Vec2 bp = ToB2(p);
  b2DistanceInput in;
  in.proxyA.Set(&bp, 1, 0.0f);
  in.proxyB.Set(e.shape(), 0);
  in.transformA.SetIdentity();
  in.transformB = e.xf;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  gap = out.distance;
  point = gap > 0 ? FromB2(out.pointB) : p;
}

void PhysicsWorld::Sort(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
    if (x.gap != y.gap) return x.gap < y.gap;
    return x.order < y.order;
  });
}

bool PhysicsWorld::QueryCallback(int32 proxyId) {
  candidates_.push_back(FromUserData(walking_->GetUserData(proxyId)));
  return true;
}

void PhysicsWorld::CollectCandidates(uint32_t trees, const b2AABB& aabb) {
  candidates_.clear();
  for (; trees; trees &= trees - 1) {
    walking_ = &trees_[std::countr_zero(trees)];
    walking_->Query(this, aabb);
  }
  walking_ = nullptr;
}

// ---- shape casts -----------------------------------------------------------

void PhysicsWorld::ShapeCast(const QueryShape& q, Vector2 direction, float distance, int layerMask,
                             std::vector<Hit>& out) {
  out.clear();
  if (!Finite(q.centre) || !Finite(q.radius) || !Finite(q.halfExtents) || !Finite(q.angleDegrees) ||
      !Finite(direction) || std::isnan(distance)) {
    ReportBadQuery(q.box ? "a box query" : "a circle query");
    return;
  }
  const uint32_t trees = TreesOf(layerMask);
  if (count_ == 0 || trees == 0) return;

  b2CircleShape circle;
  b2PolygonShape box;
  const b2Shape* shape;
  b2Transform xf;
  if (q.box) {
    SetBox(box, {std::fabs(q.halfExtents.x), std::fabs(q.halfExtents.y)});
    xf = Placement(q.centre, q.angleDegrees * kDeg2Rad);
    shape = &box;
  } else {
    circle.m_radius = std::max(0.0f, q.radius);
    xf = Placement(q.centre, 0);
    shape = &circle;
  }
  const float queryRadius = q.box ? 0.0f : circle.m_radius;

  Vector2 dir = direction.Normalized();
  if (std::isinf(distance) && distance > 0) distance = q.centre.Magnitude() + 1.5f * extent_ + 1.0f;
  const bool sweep = distance > 0 && dir.SqrMagnitude() > 0;
  const Vector2 translation = sweep ? dir * distance : Vector2{};

  b2AABB aabb;
  shape->ComputeAABB(&aabb, xf, 0);
  if (sweep) {
    b2AABB end = aabb;
    end.lowerBound += ToB2(translation);
    end.upperBound += ToB2(translation);
    aabb.Combine(end);
  }
  CollectCandidates(trees, aabb);

  for (int slot : candidates_) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!Accepts(e, layerMask)) continue;
    // The tree holds fattened boxes: the exact test decides. A circle overlaps
    // exactly when the collider lies within its radius of the centre, so one
    // distance query answers both the test and the contact point.
    Vector2 point;
    float gap;
    bool overlaps;
    if (q.box) {
      overlaps = b2TestOverlap(shape, 0, e.shape(), 0, xf, e.xf);
      if (overlaps) NearestPoint(e, q.centre, point, gap);
    } else {
      NearestPoint(e, q.centre, point, gap);
      overlaps = gap - queryRadius < kTouching;
    }
    if (overlaps) {
      Vector2 normal = gap > 0 ? (q.centre - point) / gap : -dir;
      out.push_back(MakeHit(e, point, normal, 0, 0, gap));
      continue;
    }
    if (!sweep) continue;

    // Conservative advancement with Box2D's exact distance: step the query
    // along the sweep by the gap over the closing speed until it touches.
    b2DistanceInput in;
    in.proxyA.Set(e.shape(), 0);
    in.proxyB.Set(shape, 0);
    in.transformA = e.xf;
    in.transformB = xf;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    const float radii = e.radius() + queryRadius;
    float t = 0;
    b2Vec2 n(dir.x, dir.y);  // from the query towards the collider
    b2DistanceOutput o;
    bool touched = false;
    for (int i = 0; i < kSweepIterations && t <= 1; ++i) {
      in.transformB.p = ToB2(q.centre + translation * t);
      b2Distance(&o, &cache, &in);
      float left = o.distance - radii;
      if (o.distance > 0) n = (1.0f / o.distance) * (o.pointA - o.pointB);
      if (left <= kSweepTolerance) {
        touched = true;
        break;
      }
      float closing = b2Dot(ToB2(translation), n);
      if (closing <= 0) break;  // moving apart: they never meet
      t += left / closing;
    }
    if (!touched) continue;
    Vector2 normal = -FromB2(n);
    point = FromB2(o.pointA) + normal * e.radius();  // on the collider's surface, facing the query
    out.push_back(MakeHit(e, point, normal, t * distance, t, 0));
  }
  Sort(out);
}

// Fills candidates_ with what a circle query may touch and gives its radius
// (never below 0); false for a query that cannot be asked (reported) or a
// mask whose layers hold nothing.
bool PhysicsWorld::CircleCandidates(Vector2 centre, float radius, int layerMask, float& circleRadius) {
  if (!Finite(centre) || !Finite(radius)) {
    ReportBadQuery("a circle query");
    return false;
  }
  const uint32_t trees = TreesOf(layerMask);
  if (count_ == 0 || trees == 0) return false;
  b2CircleShape circle;
  circle.m_radius = std::max(0.0f, radius);
  b2Transform xf;
  xf.Set(ToB2(centre), 0);
  b2AABB aabb;
  circle.ComputeAABB(&aabb, xf, 0);
  CollectCandidates(trees, aabb);
  circleRadius = circle.m_radius;
  return true;
}

bool PhysicsWorld::NearestOverlap(Vector2 centre, float radius, int layerMask, float within, Hit& out) {
  float circleRadius = 0;
  if (!CircleCandidates(centre, radius, layerMask, circleRadius)) return false;

  // The cast would list its hits by their gap to the centre, then by creation
  // order; the winner is the first of the nearest by place, so a candidate
  // farther by place than the best so far needs no exact test at all.
  const Entry* best = nullptr;
  float bestDistance = within, bestGap = 0;
  Vector2 bestPoint{};
  for (int slot : candidates_) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!Accepts(e, layerMask)) continue;
    const Rigidbody2D* body = Body(e);
    const Transform* t = body ? body->transform() : e.transform;
    // A collider measured on its own transform's place with no offset has
    // its centre where that transform stands, to within rounding, for as long
    // as the transform keeps that place: one clearly farther than the best so
    // far cannot win, and its place need not be read at all.
    if (t == e.transform && e.offset == Vector2{} && t->placeKey() == e.placeKey) {
      const float slack = kPlaceSlack + 1e-5f * (std::fabs(e.centre.x) + std::fabs(e.centre.y));
      if (Vector2::Distance(e.centre, centre) - slack > bestDistance) continue;
    }
    const float d = Vector2::Distance(t->position(), centre);
    if (!(d <= bestDistance) || (!best && d == within)) continue;
    Vector2 point;
    float gap;
    NearestPoint(e, centre, point, gap);
    if (!(gap - circleRadius < kTouching)) continue;
    if (best && d == bestDistance &&
        (gap > bestGap || (gap == bestGap && e.collider->creationOrder() > best->collider->creationOrder())))
      continue;
    best = &e;
    bestDistance = d;
    bestGap = gap;
    bestPoint = point;
  }
  if (!best) return false;
  const Vector2 normal = bestGap > 0 ? (centre - bestPoint) / bestGap : Vector2{};
  out = MakeHit(*best, bestPoint, normal, 0, 0, bestGap);
  return true;
}

// ---- segments and rays -----------------------------------------------------

float PhysicsWorld::RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
  const Entry& e = entries_[static_cast<size_t>(FromUserData(walking_->GetUserData(proxyId)))];
  if (!Accepts(e, segment_.layerMask)) return -1;  // not ours: carry on unclipped
  SegmentState& s = segment_;
  if (e.shape()->TestPoint(e.xf, ToB2(s.a))) {
    if (s.any) {
      s.found = true;
      s.foundSlot = FromUserData(walking_->GetUserData(proxyId));
      return 0;
    }
    // Starting inside counts as a hit where the segment starts.
    s.out->push_back(MakeHit(e, s.a, -s.dir, 0, 0, 0));
    return -1;  // 0 would end the whole cast; ties at 0 still need their order
  }
  // Box2D's circle ray test squares the ray's length and loses every digit on
  // a long ray past a small circle, so test only the stretch of the segment
  // inside the shape's box (slightly grown), and map the answer back. The
  // stretch ends where the box does, never where an earlier first hit clipped
  // the cast, so a hit measures the same in whatever order it is found.
  b2AABB box;
  e.shape()->ComputeAABB(&box, e.xf, 0);
  const float margin = 0.01f + 1e-4f * (e.extent.x + e.extent.y);
  float t0 = 0, t1 = 1;
  const Vector2 d = s.b - s.a;
  const float lo[2] = {box.lowerBound.x - margin, box.lowerBound.y - margin};
  const float hi[2] = {box.upperBound.x + margin, box.upperBound.y + margin};
  const float p[2] = {s.a.x, s.a.y}, r[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (r[axis] == 0) {
      if (p[axis] < lo[axis] || p[axis] > hi[axis]) return -1;
      continue;
    }
    float inv = 1.0f / r[axis];
    float ta = (lo[axis] - p[axis]) * inv, tb = (hi[axis] - p[axis]) * inv;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return -1;
  b2RayCastInput part;
  part.p1 = ToB2(s.a + d * t0);
  part.p2 = ToB2(s.a + d * t1);
  part.maxFraction = 1;
  b2RayCastOutput o;
  if (t1 - t0 <= 0 || !e.shape()->RayCast(&o, part, e.xf, 0)) return -1;
  float along = (t1 - t0) * o.fraction;
  float fraction = t0 + along;
  if (fraction > input.maxFraction) return -1;  // beyond a first hit already found
  if (s.any) {
    s.found = true;
    s.foundSlot = FromUserData(walking_->GetUserData(proxyId));
    return 0;
  }
  Vector2 point = FromB2(part.p1) + (FromB2(part.p2) - FromB2(part.p1)) * o.fraction;
  s.out->push_back(MakeHit(e, point, FromB2(o.normal), t0 * s.length + along * s.length, fraction, 0));
  // For the first hit only, nothing beyond this one matters any more.
  return s.firstOnly ? fraction : input.maxFraction;
}

namespace {
float Nearest(const std::vector<PhysicsWorld::Hit>& hits) {
  float best = 1;
  for (const PhysicsWorld::Hit& h : hits) best = std::min(best, h.hit.fraction);
  return best;
}
}  // namespace

void PhysicsWorld::Segment(Vector2 a, Vector2 b, int layerMask, bool firstOnly, std::vector<Hit>& out,
                           ClearArea* clear) {
  out.clear();
  if (!Finite(a) || !Finite(b)) {
    ReportBadQuery("a segment or ray");
    return;
  }
  const uint32_t trees = TreesOf(layerMask);
  if (count_ == 0 || trees == 0) return;
  const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  if (clear && InClearArea(*clear, layerMask, lo, hi)) return;
  Vector2 d = b - a;
  float length = d.Magnitude();
  if (length < kMinSegment) {
    // No length: the colliders holding the point.
    b2AABB aabb;
    aabb.lowerBound = aabb.upperBound = ToB2(a);
    CollectCandidates(trees, aabb);
    for (int slot : candidates_) {
      const Entry& e = entries_[static_cast<size_t>(slot)];
      if (Accepts(e, layerMask) && e.shape()->TestPoint(e.xf, ToB2(a))) out.push_back(MakeHit(e, a, {}, 0, 0, 0));
    }
  } else {
    segment_ = SegmentState{a, b, d / length, length, layerMask, firstOnly, &out};
    b2RayCastInput input;
    input.p1 = ToB2(a);
    input.p2 = ToB2(b);
    input.maxFraction = 1;
    // A first hit found in one layer's tree bounds the search in the next.
    for (uint32_t left = trees; left; left &= left - 1) {
      walking_ = &trees_[std::countr_zero(left)];
      walking_->RayCast(this, input);
      if (firstOnly && !out.empty()) input.maxFraction = std::min(input.maxFraction, Nearest(out));
    }
    walking_ = nullptr;
    segment_.out = nullptr;
  }
  Sort(out);
  if (firstOnly && out.size() > 1) out.resize(1);
  if (clear && out.empty()) NoteClearArea(*clear, layerMask, lo, hi);
}

// ---- clear areas -----------------------------------------------------------

std::uint64_t PhysicsWorld::ChangesOf(int layerMask) const {
  std::uint64_t sum = 0;
  for (uint32_t left = static_cast<uint32_t>(layerMask); left; left &= left - 1)
    sum += treeChanges_[std::countr_zero(left)];
  return sum;
}

// Every count only grows, so an equal sum means none of them moved.
bool PhysicsWorld::InClearArea(const ClearArea& clear, int layerMask, Vector2 lo, Vector2 hi) const {
  return clear.layerMask == layerMask && clear.changes == ChangesOf(layerMask) && lo.x >= clear.lo.x &&
         lo.y >= clear.lo.y && hi.x <= clear.hi.x && hi.y <= clear.hi.y;
}

bool PhysicsWorld::InClearArea(Vector2 a, Vector2 b, int layerMask, const ClearArea& clear) const {
  if (!Finite(a) || !Finite(b)) return false;  // the search reports it
  return InClearArea(clear, layerMask, {std::min(a.x, b.x), std::min(a.y, b.y)},
                     {std::max(a.x, b.x), std::max(a.y, b.y)});
}

// Measured against the colliders' boxes in the trees, which hold their shapes
// and change only when a shape leaves its box (counted in treeChanges_). A
// collider whose tree box misses the grown box is never a candidate of a
// question inside it; one whose box comes nearer than its margin stops the
// growth short of it, so that box stays apart from the area on one axis at
// least by that margin, where no exact test can reach it. Triggers count too:
// whether queries see them may change without any collider changing.
void PhysicsWorld::NoteClearArea(ClearArea& clear, int layerMask, Vector2 lo, Vector2 hi) {
  clear.changes = ~std::uint64_t{0};
  b2AABB region;
  region.lowerBound = ToB2(lo - Vector2{kClearReach, kClearReach});
  region.upperBound = ToB2(hi + Vector2{kClearReach, kClearReach});
  CollectCandidates(TreesOf(layerMask), region);
  float grow = kClearReach;
  for (int slot : candidates_) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!e.collider || e.proxy == b2_nullNode) continue;
    const b2AABB& box = trees_[e.layer].GetFatAABB(e.proxy);
    const float apartX = std::max(box.lowerBound.x - hi.x, lo.x - box.upperBound.x);
    const float apartY = std::max(box.lowerBound.y - hi.y, lo.y - box.upperBound.y);
    grow = std::min(grow, std::max(apartX, apartY) - ClearMargin(e.extent));
    if (!(grow > 0)) return;
  }
  clear.lo = lo - Vector2{grow, grow};
  clear.hi = hi + Vector2{grow, grow};
  clear.layerMask = layerMask;
  clear.changes = ChangesOf(layerMask);
}

bool PhysicsWorld::AnyOnRay(Vector2 origin, Vector2 direction, float distance, int layerMask, ClearArea* clear) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    ReportBadQuery("a ray");
    return false;
  }
  // The same segment Ray() would test.
  const Vector2 dir = direction.Normalized();
  distance = std::max(0.0f, distance);
  const float reach = origin.Magnitude() + 1.5f * extent_ + 1.0f;
  const Vector2 a = origin, b = origin + dir * std::min(distance, reach);
  const uint32_t trees = TreesOf(layerMask);
  if (count_ == 0 || trees == 0) return false;
  const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  if (clear) {
    if (InClearArea(*clear, layerMask, lo, hi)) return false;
    if (clear->lastHit >= 0 && static_cast<size_t>(clear->lastHit) < entries_.size() &&
        SurelyCrosses(entries_[static_cast<size_t>(clear->lastHit)], a, b, layerMask))
      return true;
  }
  int foundSlot = -1;
  const bool found = AnyOnSegment(a, b, layerMask, trees, foundSlot);
  if (clear) {
    clear->lastHit = foundSlot;
    if (!found) NoteClearArea(*clear, layerMask, lo, hi);
  }
  return found;
}

// The entry's shape as of the last sync, as every search sees it; the slot may
// hold another collider by now, which is as good a witness if it passes.
bool PhysicsWorld::SurelyCrosses(const Entry& e, Vector2 a, Vector2 b, int layerMask) const {
  if (!Accepts(e, layerMask) || e.collider->shapeType() != Collider2D::ShapeType::Box || e.angle != 0) return false;
  // The box shrunk by a margin far beyond rounding; the part of the segment
  // inside it, if any, is where a search's exact test meets the box.
  const float margin = ClearMargin(e.extent);
  const float lo[2] = {e.centre.x - e.extent.x + margin, e.centre.y - e.extent.y + margin};
  const float hi[2] = {e.centre.x + e.extent.x - margin, e.centre.y + e.extent.y - margin};
  const float p[2] = {a.x, a.y}, r[2] = {b.x - a.x, b.y - a.y};
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(lo[axis] < hi[axis])) return false;
    if (r[axis] == 0) {
      if (!(p[axis] > lo[axis] && p[axis] < hi[axis])) return false;
      continue;
    }
    const float inv = 1.0f / r[axis];
    float ta = (lo[axis] - p[axis]) * inv, tb = (hi[axis] - p[axis]) * inv;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t0 < t1;
}

bool PhysicsWorld::AnyOnSegment(Vector2 a, Vector2 b, int layerMask, uint32_t trees, int& foundSlot) {
  foundSlot = -1;
  const Vector2 d = b - a;
  const float length = d.Magnitude();
  if (length < kMinSegment) {
    b2AABB aabb;
    aabb.lowerBound = aabb.upperBound = ToB2(a);
    CollectCandidates(trees, aabb);
    for (int slot : candidates_) {
      const Entry& e = entries_[static_cast<size_t>(slot)];
      if (Accepts(e, layerMask) && e.shape()->TestPoint(e.xf, ToB2(a))) {
        foundSlot = slot;
        return true;
      }
    }
    return false;
  }
  segment_ = SegmentState{a, b, d / length, length, layerMask, true, nullptr, true, false, -1};
  b2RayCastInput input;
  input.p1 = ToB2(a);
  input.p2 = ToB2(b);
  input.maxFraction = 1;
  for (uint32_t left = trees; left && !segment_.found; left &= left - 1) {
    walking_ = &trees_[std::countr_zero(left)];
    walking_->RayCast(this, input);
  }
  walking_ = nullptr;
  const bool found = segment_.found;
  foundSlot = segment_.foundSlot;
  segment_ = SegmentState{};
  return found;
}

bool PhysicsWorld::AnyOverlap(Vector2 centre, float radius, int layerMask, ClearArea* clear) {
  if (clear && Finite(centre) && Finite(radius)) {
    const float r = std::max(0.0f, radius);
    if (InClearArea(*clear, layerMask, centre - Vector2{r, r}, centre + Vector2{r, r})) return false;
  }
  float circleRadius = 0;
  if (!CircleCandidates(centre, radius, layerMask, circleRadius)) return false;
  for (int slot : candidates_) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    if (!Accepts(e, layerMask)) continue;
    Vector2 point;
    float gap;
    NearestPoint(e, centre, point, gap);
    if (gap - circleRadius < kTouching) return true;
  }
  if (clear) {
    const Vector2 r{circleRadius, circleRadius};
    NoteClearArea(*clear, layerMask, centre - r, centre + r);
  }
  return false;
}

void PhysicsWorld::Ray(Vector2 origin, Vector2 direction, float distance, int layerMask, bool firstOnly,
                       std::vector<Hit>& out) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    out.clear();
    ReportBadQuery("a ray");
    return;
  }
  Vector2 dir = direction.Normalized();
  distance = std::max(0.0f, distance);
  // An endless ray ends past the last collider; float keeps its precision that way.
  float reach = origin.Magnitude() + 1.5f * extent_ + 1.0f;
  float length = std::min(distance, reach);
  Segment(origin, origin + dir * length, layerMask, firstOnly, out);
}

}  // namespace platform
