#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class Physics2DTest : public testing_support::EngineTest {
 protected:

  static GameObject* Place(const char* name, Vector2 at, int layer = 0, float rotation = 0) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(at);
    go->transform()->SetEulerZ(rotation);
    return go;
  }
  static CircleCollider2D* Circle(const char* name, Vector2 at, float radius, int layer = 0) {
    return Place(name, at, layer)->AddComponent<CircleCollider2D>(radius);
  }
  static BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size, int layer = 0, float rotation = 0) {
    return Place(name, at, layer, rotation)->AddComponent<BoxCollider2D>(size);
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name);
    return out;
  }
  using Strings = std::vector<std::string>;
};

// A query circle of radius 1 at the origin against a shape whose near edge is at
// `edge`: touching counts, a hair beyond does not, and a box's edge is exactly
// where its size puts it (no polygon skin).
TEST_F(Physics2DTest, CircleOverlapAtTheEdgeAndBeyond) {
  struct Case {
    bool box;
    float edge;
    bool hit;
  };
  for (Case c : {Case{false, 1.0f, true}, {false, 1.001f, false}, {false, 0.5f, true}, {true, 1.0f, true},
                 {true, 1.001f, false}, {true, 1.009f, false}, {true, -3.0f, true}}) {
    SCOPED_TRACE(testing::Message() << (c.box ? "box" : "circle") << " edge at " << c.edge);
    Collider2D* col = c.box ? static_cast<Collider2D*>(Box("target", {c.edge + 1, 0}, {2, 2}))
                            : Circle("target", {c.edge + 1, 0}, 1);
    auto hits = Physics2D::OverlapCircleAll({0, 0}, 1);
    EXPECT_EQ(hits.size(), c.hit ? 1u : 0u);
    EXPECT_EQ(bool(Physics2D::CircleCast({0, 0}, 1, {0, 0}, 0)), c.hit);
    Destroy(col->gameObject());
    Frame();
  }
}

TEST_F(Physics2DTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
  auto* a = Circle("a", {0, 0}, 1);
  auto* b = Circle("b", {0.5f, 0}, 1);
  a->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), Strings{"b"});
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.5f).empty());
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));

  // A parent switched off takes its children's colliders with it.
  auto* parent = Place("parent", {0, 0});
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<CircleCollider2D>(1.0f);
  parent->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.5f).empty());

  a->SetEnabled(true);
  b->gameObject()->SetActive(true);
  parent->SetActive(true);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), (Strings{"a", "b", "child"}));  // all hold the centre

  Destroy(a->gameObject());
  Frame();
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), (Strings{"b", "child"}));
}

// The melee reach check and the 20 % larger landing circle.
TEST_F(Physics2DTest, ReachCircleAndTheLargerLandingCircle) {
  Box("fortress", {0, -2.1f}, {10, 2});  // top edge 1.1 below the check point
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 1.0f, {0, 0}, 0));
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.2f).size(), 1u);
}

TEST_F(Physics2DTest, OverlapsComeNearestFirstThenInCreationOrder) {
  Circle("far", {2.5f, 0}, 1);        // nearest point 1.5 from the centre
  Circle("tieOld", {0, -1.5f}, 0.5f);  // nearest point 1.0
  Box("inside", {0.2f, 0}, {1, 1});    // holds the centre
  Circle("tieNew", {1.5f, 0}, 0.5f);   // nearest point 1.0, created later
  Circle("insideToo", {0, 0}, 0.1f);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3)), (Strings{"inside", "insideToo", "tieOld", "tieNew", "far"}));

  auto hits = Physics2D::CircleCastAll({0, 0}, 3, {0, 0});
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].point, (Vector2{0, 0}));  // centre inside: the contact is the centre
  EXPECT_NEAR(hits[2].point.y, -1.0f, 1e-5);   // else the collider's point nearest the centre
  EXPECT_NEAR(hits[2].normal.y, 1.0f, 1e-5);    // pointing back at the centre
  for (auto& h : hits) EXPECT_EQ(h.distance, 0);
}

TEST_F(Physics2DTest, LayerMasksExclude) {
  Layers::SetName(8, "Enemy");
  Layers::SetName(9, "Fortress");
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "Fortress");
  int enemies = LayerMask::GetMask({"Enemy"});
  EXPECT_EQ(enemies, 1 << 8);
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Fortress"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Enmy"}), 1 << 8);
  EXPECT_TRUE(Log::Contains("no layer is named \"Enmy\""));

  Circle("enemy", {0, 0}, 1, 8);
  Box("wall", {0, 0}, {1, 1}, 9);
  Circle("top", {0, 0}, 1, 31);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1, enemies)), Strings{"enemy"});
  EXPECT_EQ(Names(Physics2D::LinecastAll({-5, 0}, {5, 0}, LayerMask::GetMask({"Fortress"}))), Strings{"wall"});
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, 1 << 31)), Strings{"top"});
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 3u);  // every layer by default
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1, 0).empty());

  // A layer that is no layer is never hit, and says so once.
  auto* odd = Place("odd", {0, 0}, 40);
  odd->AddComponent<CircleCollider2D>(1.0f);
  EXPECT_TRUE(Log::Contains("layer 40 is outside 0..31"));
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 3u);

  // The layer is read at query time.
  odd->layer = 8;
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, enemies).size(), 2u);

  Layers::SetName(32, "Overflow");
  EXPECT_TRUE(Log::Contains("layer index 32 is outside 0..31"));
}

// Each layer has its own tree; a query over several layers merges them in the
// one order, and a hit measures the same whichever layers were asked for.
TEST_F(Physics2DTest, QueriesOverSeveralLayersMergeInOneOrder) {
  // Created far to near, so that the nearer hits sit in later layers' trees.
  Circle("far", {0, 6}, 0.5f, 3);
  Circle("mid", {0, 4}, 0.5f, 5);
  Box("near", {0, 2}, {1, 1}, 7);
  Circle("twinA", {3, 0}, 1, 7);
  Circle("twinB", {3, 0}, 1, 3);
  const int all = (1 << 3) | (1 << 5) | (1 << 7);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1}, 10, all)), (Strings{"near", "mid", "far"}));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 10, all).gameObject->name, "near");
  EXPECT_EQ(Physics2D::Linecast({0, 10}, {0, 0}, all).gameObject->name, "far");
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 10, (1 << 3) | (1 << 5)).gameObject->name, "mid");
  // Equal hits in different trees: the older collider first.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3, 0}, 0.1f, all)), (Strings{"twinA", "twinB"}));

  for (const char* name : {"near", "mid", "far"}) {
    const int layer = FindGameObject(name)->layer;
    const RaycastHit2D alone = Physics2D::Raycast({0.2f, 0}, {0.02f, 1}, 10, 1 << layer);
    ASSERT_TRUE(alone) << name;
    bool seen = false;
    for (const RaycastHit2D& h : Physics2D::RaycastAll({0.2f, 0}, {0.02f, 1}, 10, all))
      if (h.gameObject->name == name) {
        seen = true;
        EXPECT_EQ(h.distance, alone.distance) << name;
        EXPECT_EQ(h.point, alone.point) << name;
      }
    EXPECT_TRUE(seen) << name;
  }
}

// A collider follows its object to another layer's tree at the next query,
// still where it stood at the last sync.
TEST_F(Physics2DTest, AColliderMovesWithItsObjectsLayer) {
  auto* c = Circle("walker", {0, 0}, 1, 3);
  Frame();  // no longer new this frame: it stays where the sync put it
  EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, 0.5f, 1 << 3));
  c->gameObject()->transform()->SetPosition(Vector3{50, 0, 0});  // seen at the next sync
  c->gameObject()->layer = 12;
  EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.5f, 1 << 3));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, 1 << 12), c);
  c->gameObject()->layer = 40;  // no layer: no tree
  EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.5f));
  c->gameObject()->layer = 3;
  Frame();
  EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.5f, 1 << 3));
  EXPECT_EQ(Physics2D::OverlapCircle({50, 0}, 0.5f, 1 << 3), c);
}

// Leases of hit room nest: an inner query never writes over an outer one's hits.
TEST_F(Physics2DTest, HitBuffersAreLentOneToEachUser) {
  Circle("a", {0, 0}, 1);
  Circle("b", {5, 0}, 1);
  std::vector<RaycastHit2D>* first = nullptr;
  {
    HitBuffer outer;
    first = &outer.hits();
    ASSERT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 0.5f, {}, outer.hits()), 1);
    {
      HitBuffer inner;
      EXPECT_NE(&inner.hits(), first);
      ASSERT_EQ(Physics2D::CircleCastNonAlloc({5, 0}, 0.5f, {}, inner.hits()), 1);
    }
    EXPECT_EQ(outer[0].gameObject->name, "a");
  }
  HitBuffer again;
  EXPECT_TRUE(again.hits().empty()) << "a lease starts empty";
}

TEST_F(Physics2DTest, BoxCastOfATurnedBox) {
  Circle("upRight", {1.2f, 1.2f}, 0.1f);
  Circle("downRight", {1.2f, -1.2f}, 0.1f);
  // A long thin box turned 45 degrees lies along the diagonal through upRight.
  EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {4, 0.2f}, 45, {0, 0})), Strings{"upRight"});
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {4, 0.2f}, -45)), Strings{"downRight"});
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {4, 0.2f}, 0).empty());

  // A box collider on a turned object: the square becomes a diamond.
  Box("diamond", {10, 0}, {2, 2}, 0, 45);
  EXPECT_TRUE(Physics2D::OverlapCircle({11.3f, 0}, 0.01f));     // inside the diamond's corner
  EXPECT_FALSE(Physics2D::OverlapCircle({10.9f, 0.9f}, 0.01f));  // inside the square, not the diamond
  EXPECT_TRUE(Physics2D::Linecast({11.5f, 0}, {12, 0}).collider == nullptr);
  auto hit = Physics2D::Linecast({13, 0}, {10, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 10 + std::sqrt(2.0f), 1e-4);
}

TEST_F(Physics2DTest, SegmentCastReturnsEveryHitNearestFirst) {
  // Created out of order on purpose.
  Box("middle", {5, 0}, {1, 4});
  Circle("far", {9, 0}, 1);
  Circle("near", {2, 0}, 0.5f);
  Circle("aside", {5, 3}, 0.5f);

  auto hits = Physics2D::LinecastAll({0, 0}, {12, 0});
  ASSERT_EQ(Names(hits), (Strings{"near", "middle", "far"}));
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5);
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-5);
  EXPECT_NEAR(hits[2].distance, 8.0f, 1e-5);
  EXPECT_NEAR(hits[1].point.x, 4.5f, 1e-5);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-5);
  EXPECT_NEAR(hits[1].fraction, 4.5f / 12, 1e-5);
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {12, 0}).gameObject->name, "near");

  // Backwards the order turns round; a segment starting inside hits at its start.
  EXPECT_EQ(Names(Physics2D::LinecastAll({12, 0}, {0, 0})), (Strings{"far", "middle", "near"}));
  auto inside = Physics2D::LinecastAll({5, 0}, {12, 0});
  ASSERT_EQ(Names(inside), (Strings{"middle", "far"}));
  EXPECT_EQ(inside[0].distance, 0);
  EXPECT_EQ(inside[0].point, (Vector2{5, 0}));

  // A segment that stops short, and one of no length (a projectile's first frame).
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {4.4f, 0})), Strings{"near"});
  EXPECT_EQ(Names(Physics2D::LinecastAll({9, 0.5f}, {9, 0.5f})), Strings{"far"});
  EXPECT_TRUE(Physics2D::LinecastAll({7, 0}, {7, 0}).empty());
}

TEST_F(Physics2DTest, RaysOfALengthFirstHitAndAll) {
  Box("fortress", {0, -6}, {10, 2});  // top edge at -5
  Circle("enemy", {0, -2}, 0.5f);
  // The shooting line of a ranged enemy: straight down from its muzzle.
  EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, -1}, 4.9f));
  auto hit = Physics2D::Raycast({3, 0}, {0, -1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject->name, "fortress");
  EXPECT_NEAR(hit.distance, 5, 1e-5);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5);

  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}, 10).gameObject->name, "enemy");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, -5}, 10)), (Strings{"enemy", "fortress"}));  // direction normalised
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, -1}, 1).size(), 0u);
  // Endless by default, and exact however far the colliders lie.
  Circle("distant", {0, 4000}, 1);
  auto up = Physics2D::Raycast({0, 0}, {0, 1});
  ASSERT_TRUE(up);
  EXPECT_NEAR(up.distance, 3999, 1e-3);
}

TEST_F(Physics2DTest, SweptShapesStopAtTheFirstContact) {
  Box("wall", {3.5f, 0}, {1, 4});  // near face at x = 3
  Circle("ball", {0, 6}, 1);
  auto hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject->name, "wall");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit.point.x, 3, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 2.4f));

  // A box sweeping up meets the ball, then passes it; the wall stays aside.
  auto hits = Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {0, 1}, 10);
  ASSERT_EQ(Names(hits), Strings{"ball"});
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4);
  // Already overlapping at the start: distance 0, first in order.
  auto both = Physics2D::CircleCastAll({3, 0}, 0.5f, {-1, 3}, 10);
  ASSERT_EQ(Names(both), (Strings{"wall", "ball"}));
  EXPECT_EQ(both[0].distance, 0);
  EXPECT_GT(both[1].distance, 0);
}

TEST_F(Physics2DTest, CollidersFollowTheirTransformsAtEachSync) {
  auto* c = Circle("mover", {0, 0}, 0.5f);
  Frame();
  EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, 0.1f));  // the first query of a frame syncs
  c->transform()->SetPosition({5, 0});
  EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, 0.1f));  // still where the last sync put it
  Physics2D::SyncTransforms();
  EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.1f));
  EXPECT_TRUE(Physics2D::OverlapCircle({5, 0}, 0.1f));

  // With the system, every frame starts in step.
  engine->AddSystem<PhysicsSystem>();
  c->transform()->SetPosition({-5, 0});
  Frame();
  EXPECT_TRUE(Physics2D::OverlapCircle({-5, 0}, 0.1f));

  // Fields, offsets, parents, rotation and scale all count.
  auto* parent = Place("parent", {10, 0}, 0, 90);
  parent->transform()->SetLocalScale({2, 3, 1});
  auto* child = GameObject::Create("child", parent->transform());
  auto* box = child->AddComponent<BoxCollider2D>(Vector2{1, 1}, Vector2{1, 0});
  // The offset (1, 0) scaled by 2 and turned 90 degrees lands at (10, 2); the box is 2 by 3, turned.
  Physics2D::SyncTransforms();
  EXPECT_TRUE(Physics2D::OverlapCircle({10, 2}, 0.01f));
  EXPECT_TRUE(Physics2D::OverlapCircle({11.45f, 2}, 0.01f));   // half of 3 across after the turn
  EXPECT_FALSE(Physics2D::OverlapCircle({10, 3.1f}, 0.01f));  // half of 2 along
  box->size = {2, 1};
  c->radius = 2;
  Frame();
  EXPECT_TRUE(Physics2D::OverlapCircle({10, 3.9f}, 0.01f));
  EXPECT_TRUE(Physics2D::OverlapCircle({-3.1f, 0}, 0.01f));
  // Circles scale by the larger of |x| and |y|.
  child->AddComponent<CircleCollider2D>(0.5f);
  EXPECT_EQ(Physics2D::OverlapCircleAll({10, -1.45f}, 0.01f).size(), 1u);
  // Only the parent moves, or the child changes parents: its colliders follow.
  parent->transform()->SetPosition({20, 0});
  Frame();
  EXPECT_TRUE(Physics2D::OverlapCircle({20, 2}, 0.01f));
  EXPECT_FALSE(Physics2D::OverlapCircle({10, 2}, 0.01f));
  auto* other = Place("other", {-20, 0});
  child->transform()->SetParent(other->transform(), false);
  Frame();
  EXPECT_EQ(Physics2D::OverlapCircleAll({-19, 0}, 0.01f).size(), 1u);  // the box, offset 1 unturned
  EXPECT_TRUE(Physics2D::OverlapCircleAll({20, 2}, 0.01f).empty());
}

TEST_F(Physics2DTest, AColliderEnabledSinceTheSyncIsFoundWhereItStands) {
  // A pooled arrow: taken out, placed, and tested in the same frame.
  auto* go = Place("arrow", {0, 0});
  auto* c = go->AddComponent<CircleCollider2D>(0.2f);
  Frame();
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), c);
  go->SetActive(false);
  go->transform()->SetPosition({4, 4});
  go->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapCircle({4, 4}, 0.1f), c);
  go->transform()->SetPosition({7, 7});  // moved again after being enabled
  EXPECT_EQ(Physics2D::OverlapCircle({7, 7}, 0.1f), c);
  EXPECT_EQ(Physics2D::OverlapCircle({4, 4}, 0.1f), nullptr);
  // From the next frame on it is an ordinary collider again, synced once a frame.
  Frame();
  EXPECT_EQ(Physics2D::OverlapCircle({7, 7}, 0.1f), c);
  go->transform()->SetPosition({1, 1});
  EXPECT_EQ(Physics2D::OverlapCircle({7, 7}, 0.1f), c);
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapCircle({1, 1}, 0.1f), c);
}

TEST_F(Physics2DTest, HitsMeasureFromTheBodyWhenThereIsOne) {
  auto* enemy = Place("enemy", {3, 0});
  enemy->AddComponent<Rigidbody2D>();
  auto* hitBox = GameObject::Create("hitBox", enemy->transform());
  hitBox->transform()->SetLocalPosition({0, 1});
  hitBox->AddComponent<BoxCollider2D>(Vector2{1, 1});
  Circle("rock", {-3, 0}, 0.5f);

  auto hits = Physics2D::CircleCastAll({0, 0}, 10, {0, 0});
  ASSERT_EQ(Names(hits), (Strings{"rock", "hitBox"}));
  EXPECT_EQ(hits[0].transform, hits[0].gameObject->transform());
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  EXPECT_EQ(hits[1].gameObject, hitBox);
  EXPECT_EQ(hits[1].transform, enemy->transform());
  EXPECT_EQ(hits[1].rigidbody, enemy->GetComponent<Rigidbody2D>());

  // The body is looked up again once bodies or parents change.
  auto* rock = FindGameObject("rock");
  auto* cart = Place("cart", {-3, 0});
  auto* cartBody = cart->AddComponent<Rigidbody2D>();
  rock->transform()->SetParent(cart->transform());
  EXPECT_EQ(Physics2D::CircleCastAll({0, 0}, 10, {0, 0})[0].rigidbody, cartBody);
  Destroy(cartBody);
  Frame();
  hits = Physics2D::CircleCastAll({0, 0}, 10, {0, 0});
  ASSERT_EQ(Names(hits), (Strings{"rock", "hitBox"}));
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  EXPECT_EQ(hits[0].transform, rock->transform());
  hitBox->transform()->SetParent(nullptr);
  EXPECT_EQ(Physics2D::CircleCastAll({0, 0}, 10, {0, 0})[1].rigidbody, nullptr);
}

TEST_F(Physics2DTest, TriggersAreHitUnlessTurnedOff) {
  Circle("trigger", {0, 0}, 1)->isTrigger = true;
  EXPECT_TRUE(Physics2D::OverlapCircle({0, 0}, 0.5f));
  Physics2D::queriesHitTriggers = false;
  EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.5f));
  EXPECT_FALSE(Physics2D::Linecast({-2, 0}, {2, 0}));
}

TEST_F(Physics2DTest, FillVariantsReuseTheCallersVector) {
  for (int i = 0; i < 5; ++i) Circle("c", {static_cast<float>(i), 0}, 0.4f);
  std::vector<Collider2D*> colliders{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.5f, colliders), 2);
  EXPECT_EQ(colliders.size(), 2u);  // cleared, then filled
  std::vector<RaycastHit2D> hits;
  hits.reserve(16);
  auto* before = hits.data();
  EXPECT_EQ(Physics2D::LinecastNonAlloc({-1, 0}, {10, 0}, hits), 5);
  EXPECT_EQ(Physics2D::CircleCastNonAlloc({2, 0}, 0.1f, {0, 0}, hits), 1);
  EXPECT_EQ(Physics2D::BoxCastNonAlloc({2, 0}, {3, 1}, 0, {0, 0}, hits), 3);
  EXPECT_EQ(Physics2D::RaycastNonAlloc({-1, 0}, {1, 0}, hits, 2), 2);
  EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({4, 0}, {1, 1}, 0, colliders), 1);
  EXPECT_EQ(hits.data(), before);
}

TEST_F(Physics2DTest, NonFiniteInputFindsNothingAndSaysSo) {
  Circle("c", {0, 0}, 1);
  const float nan = std::nanf("");
  EXPECT_TRUE(Physics2D::OverlapCircleAll({nan, 0}, 1).empty());
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, nan).empty());
  EXPECT_TRUE(Physics2D::LinecastAll({0, nan}, {1, 1}).empty());
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 1}));
  EXPECT_TRUE(Log::Contains("non-finite"));

  // A collider whose object went to NaN stays where it was, reported once.
  auto* lost = Circle("lost", {20, 0}, 1);
  lost->transform()->SetPosition({nan, 0});
  Physics2D::SyncTransforms();
  Physics2D::SyncTransforms();
  EXPECT_EQ(Log::Count("Collider on \"lost\""), 1u);
  EXPECT_TRUE(Physics2D::OverlapCircle({20, 0}, 0.1f));
  // Negative sizes read as their size.
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {-1, -1}, 0).size(), 1u);
}

TEST_F(Physics2DTest, EnginesComeAndGoCleanly) {
  Circle("c", {0, 0}, 1);
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5).empty());
  Circle("d", {1, 0}, 1);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 5)), Strings{"d"});
}

// The nearest-target search answers what a full overlap cast and a scan for the
// nearest transform would: the same winner, ties going to the one the cast lists
// first (nearer edge, then older), bodies measured from the body, and nothing at
// or beyond `within`.
TEST_F(Physics2DTest, NearestInCircleIsTheNearestOfTheCastsHits) {
  auto reference = [](Vector2 at, float radius, int mask, float within) -> GameObject* {
    GameObject* best = nullptr;
    float bestDistance = within;
    for (const RaycastHit2D& h : Physics2D::CircleCastAll(at, radius, {0, 0}, 0, mask)) {
      const float d = Vector2::Distance(h.transform->position(), at);
      if (d < bestDistance) {
        bestDistance = d;
        best = h.gameObject;
      }
    }
    return best;
  };
  // Ties by place: two circles centred on the same point, the nearer edge wins,
  // then the older of two alike.
  Circle("small", {2, 0}, 0.2f);
  Circle("large", {2, 0}, 0.5f);
  Circle("twin-a", {-2, 0}, 0.5f);
  Circle("twin-b", {-2, 0}, 0.5f);
  EXPECT_EQ(Physics2D::NearestInCircle({0, 0}, 3).gameObject, FindGameObject("large"));
  EXPECT_EQ(Physics2D::NearestInCircle({-0.5f, 0}, 3).gameObject, FindGameObject("twin-a"));
  EXPECT_EQ(Physics2D::NearestInCircle({0, 0}, 3, Physics2D::AllLayers, 2).gameObject, nullptr);  // 2 is not nearer than 2
  EXPECT_EQ(Physics2D::NearestInCircle({0, 0}, 1).gameObject, nullptr);
  // A crowd of circles and turned boxes on two layers, some hit boxes under a
  // body that stands away from them.
  uint32_t seed = 7;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 120; ++i) {
    const Vector2 at{next(-8, 8), next(-8, 8)};
    const int layer = i % 3 == 0 ? 1 : 0;
    if (i % 4 == 0) {
      auto* body = Place("body", at, layer);
      body->AddComponent<Rigidbody2D>();
      auto* part = GameObject::Create("part", body->transform());
      part->layer = layer;
      part->transform()->SetLocalPosition({next(-1, 1), next(-1, 1), 0});
      part->AddComponent<CircleCollider2D>(next(0.1f, 0.6f));
    } else if (i % 4 == 1) {
      Box("box", at, {next(0.2f, 1.5f), next(0.2f, 1.5f)}, layer, next(0, 90));
    } else {
      Circle("circle", at, next(0.1f, 0.8f), layer);
    }
  }
  for (int q = 0; q < 200; ++q) {
    const Vector2 at{next(-9, 9), next(-9, 9)};
    const float radius = next(0.5f, 6);
    const int mask = q % 5 == 0 ? (1 << 1) : Physics2D::AllLayers;
    const float within = q % 7 == 0 ? 2.0f : 999.0f;
    const RaycastHit2D hit = Physics2D::NearestInCircle(at, radius, mask, within);
    ASSERT_EQ(hit.gameObject, reference(at, radius, mask, within)) << "query " << q;
    if (hit) {
      EXPECT_EQ(hit.transform, hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform());
    }
  }
}

// The yes-or-no checks an enemy makes every frame answer what the full queries
// would, on a random field of circles, turned boxes and triggers, over short,
// long, zero-length and starting-inside rays.
TEST_F(Physics2DTest, YesOrNoChecksAgreeWithTheFullQueries) {
  uint32_t seed = 11;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 60; ++i) {
    const Vector2 at{next(-8, 8), next(-8, 8)};
    if (i % 2) {
      Box("box", at, {next(0.2f, 1.5f), next(0.2f, 1.5f)}, i % 3, next(0, 90));
    } else {
      Circle("circle", at, next(0.1f, 0.8f), i % 3)->isTrigger = i % 5 == 0;
    }
  }
  for (int q = 0; q < 300; ++q) {
    const Vector2 at{next(-9, 9), next(-9, 9)};
    const int mask = q % 4 == 0 ? (1 << 2) : Physics2D::AllLayers;
    const float radius = q % 9 == 0 ? 0 : next(0.05f, 2);
    ASSERT_EQ(Physics2D::OverlapCircleAny(at, radius, mask), Physics2D::OverlapCircle(at, radius, mask) != nullptr)
        << "overlap " << q;
    const Vector2 dir{next(-1, 1), next(-1, 1)};
    const float distance = q % 7 == 0 ? 0 : q % 11 == 0 ? Mathf::Infinity : next(0.1f, 12);
    ASSERT_EQ(Physics2D::RaycastAny(at, dir, distance, mask), static_cast<bool>(Physics2D::Raycast(at, dir, distance, mask)))
        << "ray " << q;
  }
}

}  // namespace

// The yes-or-no checks and a missile's path, answered from a kept clear area,
// say what the searches say frame after frame, while the askers walk slowly
// towards and through a field of still, shaking and drifting circles and
// boxes, a collider switched off and on again and one moved to another layer.
TEST_F(Physics2DTest, ClearAreasAnswerAsTheSearchesDo) {
  {
    // Found clear, then a wall comes into reach, goes, and a new one is made there.
    ClearArea reach, line;
    BoxCollider2D* wall = Box("wall", {0, -6}, {4, 1});
    EXPECT_FALSE(Physics2D::OverlapCircleAny({0, 0}, 1, Physics2D::AllLayers, reach));
    EXPECT_FALSE(Physics2D::RaycastAny({0, 0}, Vector2::Down(), 4, Physics2D::AllLayers, line));
    EXPECT_FALSE(Physics2D::OverlapCircleAny({0, -0.01f}, 1, Physics2D::AllLayers, reach));  // from the area
    wall->transform()->SetPosition(Vector2{0, -4.2f});
    Physics2D::SyncTransforms();
    EXPECT_FALSE(Physics2D::OverlapCircleAny({0, 0}, 1, Physics2D::AllLayers, reach));
    EXPECT_TRUE(Physics2D::RaycastAny({0, 0}, Vector2::Down(), 4, Physics2D::AllLayers, line));
    wall->transform()->SetPosition(Vector2{0, -1.2f});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Physics2D::OverlapCircleAny({0, 0}, 1, Physics2D::AllLayers, reach));
    wall->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapCircleAny({0, 0}, 1, Physics2D::AllLayers, reach));
    EXPECT_FALSE(Physics2D::RaycastAny({0, 0}, Vector2::Down(), 4, Physics2D::AllLayers, line));
    Circle("new", {0.5f, -1.5f}, 0.6f);
    EXPECT_TRUE(Physics2D::OverlapCircleAny({0, 0}, 1, Physics2D::AllLayers, reach));
    EXPECT_TRUE(Physics2D::RaycastAny({0, 0}, Vector2::Down(), 4, Physics2D::AllLayers, line));
    FindGameObject("new")->SetActive(false);
  }
  uint32_t seed = 5;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Collider2D*> field;
  std::vector<Vector2> home;
  for (int i = 0; i < 40; ++i) {
    const Vector2 at{next(-8, 8), next(-8, 8)};
    // Every other box unturned, which a line can be sure of crossing.
    const float turn = i % 4 == 1 ? 0.0f : next(0, 90);
    field.push_back(i % 2 ? static_cast<Collider2D*>(Box("box", at, {next(0.2f, 3.0f), next(0.2f, 3.0f)}, i % 3, turn))
                          : Circle("circle", at, next(0.1f, 0.8f), i % 3));
    home.push_back(at);
  }
  struct Asker {
    Vector2 at, step;
    float radius;
    int mask;
    ClearArea reach, line, path;
  };
  std::vector<Asker> askers;
  for (int i = 0; i < 30; ++i)
    askers.push_back({{next(-9, 9), next(-9, 9)}, {next(-0.05f, 0.05f), next(-0.05f, 0.05f)}, next(0.2f, 1.5f),
                      i % 3 == 0 ? (1 << 1) : Physics2D::AllLayers, {}, {}, {}});
  int found = 0, clear = 0;
  for (int frame = 0; frame < 400; ++frame) {
    for (size_t k = 0; k < field.size(); ++k) {
      Transform* t = field[k]->transform();
      if (k % 4 == 1)  // shakes on the spot
        t->SetPosition(home[k] + Vector2{0.06f * std::sin(static_cast<float>(frame) * 0.7f), 0});
      else if (k % 4 == 2)  // drifts
        t->SetPosition(t->position() + Vector3{0.01f, -0.02f, 0});
    }
    if (frame == 100) field[0]->gameObject()->SetActive(false);
    if (frame == 150) field[0]->gameObject()->SetActive(true);
    if (frame == 200) field[3]->gameObject()->layer = 1;
    Physics2D::SyncTransforms();
    for (size_t i = 0; i < askers.size(); ++i) {
      Asker& a = askers[i];
      a.at += a.step;
      const bool overlap = Physics2D::OverlapCircleAny(a.at, a.radius, a.mask);
      ASSERT_EQ(Physics2D::OverlapCircleAny(a.at, a.radius, a.mask, a.reach), overlap)
          << "reach of " << i << " in frame " << frame;
      const bool line = Physics2D::RaycastAny(a.at, Vector2::Down(), 4, a.mask);
      ASSERT_EQ(Physics2D::RaycastAny(a.at, Vector2::Down(), 4, a.mask, a.line), line)
          << "line of " << i << " in frame " << frame;
      const Vector2 from = a.at - a.step * 6;
      const std::vector<RaycastHit2D> path = Physics2D::LinecastAll(from, a.at, a.mask);
      std::vector<RaycastHit2D> kept;
      ASSERT_EQ(Physics2D::LinecastNonAlloc(from, a.at, kept, a.mask, a.path), static_cast<int>(path.size()))
          << "path of " << i << " in frame " << frame;
      for (size_t h = 0; h < path.size(); ++h) {
        EXPECT_EQ(kept[h].collider, path[h].collider);
        EXPECT_EQ(kept[h].distance, path[h].distance);
      }
      found += overlap + line;
      clear += !overlap + !line;
    }
  }
  // Both answers came up often enough for the comparison to mean something.
  EXPECT_GT(found, 2000);
  EXPECT_GT(clear, 2000);
}
