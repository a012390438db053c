#pragma once
// Inside the physics module only: the registry of live colliders and the
// Box2D dynamic trees behind the Physics2D queries. Game code uses Physics2D.
//
// Box2D serves for the broad phase (b2DynamicTree) and for the exact shape
// tests (b2TestOverlap, b2Distance, the shapes' own ray casts). No b2World is
// kept: nothing is simulated, and a world that is never stepped would grow its
// moved-proxy buffer forever.
//
// There is one tree per collision layer, so a query walks only the trees of
// the layers in its mask: an arrow looking for enemies never visits the other
// arrows in flight. Box2D reports in tree order, so every query sorts its hits
// itself, and each hit is measured the same whatever order the trees and their
// nodes are visited in. A collider's tree follows its object's layer at every
// sync, and at the next query after any object's layer changed.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

class GameObject;
class Rigidbody2D;
struct ClearArea;

class PhysicsWorld {
 public:
  // One hit with the keys it is sorted by.
  struct Hit {
    RaycastHit2D hit;
    float gap = 0;  // distance from the query's centre to the collider's nearest point
    uint64_t order = 0;
  };

  // A query's own shape: a circle or a turned box.
  struct QueryShape {
    bool box = false;
    Vector2 centre{};
    float radius = 0;
    Vector2 halfExtents{};
    float angleDegrees = 0;
  };

  static PhysicsWorld& Get();

  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  // Every collider to its transform now.
  void Sync();
  // Before a query: the once-a-frame sync when none ran this frame, and the
  // colliders enabled since the last sync.
  void PrepareQuery();

  // Shape cast: overlaps at the start, then (for distance > 0) the sweep.
  void ShapeCast(const QueryShape& shape, Vector2 direction, float distance, int layerMask, std::vector<Hit>& out);
  // Of the hits an overlap circle would report, the one whose transform (the
  // body's, else the collider's) stands nearest the centre, when nearer than
  // `within`; of equal distances the one the overlap lists first.
  bool NearestOverlap(Vector2 centre, float radius, int layerMask, float within, Hit& out);
  // Whether an overlap circle or a segment / ray would report any hit at all:
  // the first exact hit ends the search. With a clear area: answered from it
  // while the question lies inside it, and a search that finds nothing leaves
  // the clear box around the question there.
  bool AnyOverlap(Vector2 centre, float radius, int layerMask, ClearArea* clear = nullptr);
  bool AnyOnRay(Vector2 origin, Vector2 direction, float distance, int layerMask, ClearArea* clear = nullptr);
  // Segment from a to b; firstOnly keeps the first hit in order. With a clear
  // area, as AnyOnRay.
  void Segment(Vector2 a, Vector2 b, int layerMask, bool firstOnly, std::vector<Hit>& out,
               ClearArea* clear = nullptr);
  // Whether a clear area still good holds the whole segment a..b.
  bool InClearArea(Vector2 a, Vector2 b, int layerMask, const ClearArea& clear) const;
  // A ray, clipped to the part of the world where colliders are.
  void Ray(Vector2 origin, Vector2 direction, float distance, int layerMask, bool firstOnly, std::vector<Hit>& out);

  size_t colliderCount() const { return count_; }
  // Scratch hits for the facade's single-result and collider-list queries.
  std::vector<Hit>& scratch() { return scratch_; }

  // Candidate collection for b2DynamicTree::Query (of the tree being walked).
  bool QueryCallback(int32 proxyId);
  // Exact segment test for b2DynamicTree::RayCast.
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId);

 private:
  struct Entry {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;  // the collider's, one pointer nearer for the layer test
    const Transform* transform = nullptr;  // the collider's, for as long as it lives
    int32 proxy = b2_nullNode;
    int layer = -1;  // the tree holding the proxy
    b2CircleShape circle;
    b2PolygonShape box;
    b2Transform xf;
    Vector2 centre{};
    float angle = 0;     // degrees, boxes only
    Vector2 extent{};    // radius (x) or half-extents
    bool warned = false;  // a bad transform was reported once
    bool placed = false;  // measured at least once: the shape and xf hold where it was
    // What the last measure was made from: a sync leaves a collider whose
    // transforms, offset and size are as they were without measuring it again.
    Transform::PlaceKey placeKey;
    Vector2 offset{}, size{};
    // The collider's body as of parent and body changes summing to bodyAt.
    mutable Rigidbody2D* body = nullptr;
    mutable unsigned long bodyAt = ~0ul;
    const b2Shape* shape() const {
      return collider->shapeType() == Collider2D::ShapeType::Box ? static_cast<const b2Shape*>(&box) : &circle;
    }
    float radius() const { return collider->shapeType() == Collider2D::ShapeType::Box ? 0.0f : extent.x; }
  };

  void Update(Entry& e);
  // Puts a placed entry's proxy in the tree of its object's layer / takes it out.
  void File(Entry& e);
  void Unfile(Entry& e);
  // Moves every collider whose object changed layer to its new layer's tree.
  void RefileChangedLayers();
  bool Accepts(const Entry& e, int layerMask) const;
  Rigidbody2D* Body(const Entry& e) const;
  Hit MakeHit(const Entry& e, Vector2 point, Vector2 normal, float distance, float fraction, float gap) const;
  void NearestPoint(const Entry& e, Vector2 p, Vector2& point, float& gap) const;
  void GrowExtent(const b2DynamicTree& tree, int32 proxy);
  // The trees of the layers in the mask that hold any collider, one bit each.
  uint32_t TreesOf(int layerMask) const { return static_cast<uint32_t>(layerMask) & occupied_; }
  void CollectCandidates(uint32_t trees, const b2AABB& aabb);
  bool CircleCandidates(Vector2 centre, float radius, int layerMask, float& circleRadius);
  static void Sort(std::vector<Hit>& hits);
  // Adds, moves, resizes and removals on the mask's layers, summed.
  std::uint64_t ChangesOf(int layerMask) const;
  // Whether the box lo..hi lies in a clear area still good.
  bool InClearArea(const ClearArea& clear, int layerMask, Vector2 lo, Vector2 hi) const;
  // After a search around lo..hi found nothing: the box grown as far as it can
  // be, up to kClearReach, without coming near any collider of the mask.
  void NoteClearArea(ClearArea& clear, int layerMask, Vector2 lo, Vector2 hi);
  // Returns the entry of the hit found in foundSlot (-1 when there is none).
  bool AnyOnSegment(Vector2 a, Vector2 b, int layerMask, uint32_t trees, int& foundSlot);
  // Whether the segment runs well inside an unturned box the mask accepts,
  // where every exact test finds it.
  bool SurelyCrosses(const Entry& e, Vector2 a, Vector2 b, int layerMask) const;

  b2DynamicTree trees_[Layers::kCount];
  int treeCounts_[Layers::kCount] = {};
  std::uint64_t treeChanges_[Layers::kCount] = {};  // per layer: proxies made, taken out or given a new box
  uint32_t occupied_ = 0;  // bit per layer whose tree holds a proxy
  const b2DynamicTree* walking_ = nullptr;  // the tree a Box2D callback reports from
  std::vector<Entry> entries_;
  std::vector<int> freeSlots_;
  std::vector<int> fresh_;  // registered during frame freshFrame_, re-measured by every query of it
  std::vector<int> candidates_;  // slots
  std::vector<Hit> scratch_;
  size_t count_ = 0;
  long lastSyncFrame_ = -1;
  long freshFrame_ = -1;
  unsigned long layerChanges_ = 0;  // ObjectLayer::changes() when the trees were last checked
  float extent_ = 0;  // every collider lies within [-extent, extent] on both axes

  // State of the segment test in progress.
  struct SegmentState {
    Vector2 a, b, dir;
    float length = 0;
    int layerMask = 0;
    bool firstOnly = false;
    std::vector<Hit>* out = nullptr;
    bool any = false;    // only whether there is a hit: the first ends the cast
    bool found = false;
    int foundSlot = -1;  // the entry of that hit
  } segment_;
};

}  // namespace platform
