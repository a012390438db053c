#pragma once
// The stress battle's workload with no engine at all: 300 walkers coming down
// the field, each asking for the wall within its reach, four radius-6 nearest
// searches a frame, 150 missiles casting along their path and two fires, in
// plain structs and Box2D's dynamic tree, one tree per layer. It marks how
// close to the bare cost of the work the engine's stress battle gets; the same
// workload as the studio's shared lean-stress program, one frame per Step().
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <random>
#include <vector>

namespace bench_support {

class NoEngineFloor {
 public:
  explicit NoEngineFloor(int enemies) : rng_(1), es_(static_cast<size_t>(enemies)), ms_(150) {
    b2AABB wall;
    wall.lowerBound = {-7, 5.5f};
    wall.upperBound = {7, 6.5f};
    wallTree_.CreateProxy(wall, nullptr);
    for (size_t i = 0; i < es_.size(); ++i) {
      Enemy& e = es_[i];
      e.p = {Uniform(-6, 6), Uniform(-4, 5)};
      e.speed = Uniform(0.8f, 3);
      e.proxy = enemiesTree_.CreateProxy(Box(e.p), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    for (Missile& m : ms_) Aim(m);
  }

  void Step() {
    const float dt = 1.0f / 60;
    for (Enemy& e : es_) {
      if (!e.attack) e.p.y += e.speed * dt;
      if (e.p.y > 7) e.p.y = -4;
      enemiesTree_.MoveProxy(e.proxy, Box(e.p), b2Vec2_zero);
      Overlap o{&wallTree_, e.p + b2Vec2(0, 1), 1.0f, 0, 8};
      wallTree_.Query(&o, Around(o.c, 1, 1));
      e.attack = o.hits > 0;
      checksum += o.hits;
    }
    const b2Vec2 shooters[4] = {{0, 5.8f}, {-3, 5.6f}, {3, 5.6f}, {0, 5.6f}};
    for (b2Vec2 s : shooters) {
      Nearest nn{&es_, &enemiesTree_, s, 6.0f};
      enemiesTree_.Query(&nn, Around(s, 6, 6));
      checksum += static_cast<long>(nn.best);
    }
    for (Missile& m : ms_) {
      m.last = m.pos;
      m.pos += 20.0f * dt * m.dir;
      m.life -= dt;
      Ray r{&es_, &enemiesTree_};
      b2RayCastInput in{m.last, m.pos, 1.0f};
      enemiesTree_.RayCast(&r, in);
      if (r.hit || m.life <= 0) {
        Aim(m);
        ++checksum;
      }
    }
    if (frame_++ % 60 == 0)
      for (b2Vec2 c : {b2Vec2(0, 1), b2Vec2(0, -1.5f)}) {
        Overlap o{&enemiesTree_, c, 5.0f, 0, 512};
        enemiesTree_.Query(&o, Around(c, 5, 0.75f));
        checksum += o.hits;
      }
  }

  long checksum = 0;  // so that nothing is optimised away

 private:
  struct Enemy {
    b2Vec2 p{};
    float speed = 0;
    bool attack = false;
    int proxy = 0;
  };
  struct Missile {
    b2Vec2 pos{}, last{}, dir{};
    float life = 0;
  };
  // Tree hits confirmed by a circle-against-box test.
  struct Overlap {
    const b2DynamicTree* tree;
    b2Vec2 c;
    float r;
    int hits;
    int limit;
    bool QueryCallback(int id) {
      const b2AABB a = tree->GetFatAABB(id);
      const b2Vec2 q = b2Clamp(c, a.lowerBound, a.upperBound);
      if (b2DistanceSquared(q, c) <= r * r) ++hits;
      return hits < limit;
    }
  };
  struct Nearest {
    const std::vector<Enemy>* es;
    const b2DynamicTree* tree;
    b2Vec2 c;
    float r;
    float best = 1e9f;
    bool QueryCallback(int id) {
      const Enemy& e = (*es)[static_cast<size_t>(reinterpret_cast<intptr_t>(tree->GetUserData(id)))];
      const float d = b2Distance(e.p, c);
      if (d <= r && d < best) best = d;
      return true;
    }
  };
  struct Ray {
    const std::vector<Enemy>* es;
    const b2DynamicTree* tree;
    bool hit = false;
    float RayCastCallback(const b2RayCastInput& in, int id) {
      const Enemy& e = (*es)[static_cast<size_t>(reinterpret_cast<intptr_t>(tree->GetUserData(id)))];
      b2CircleShape s;
      s.m_radius = 0.4f;
      b2Transform xf;
      xf.Set(e.p, 0);
      b2RayCastOutput out;
      if (s.RayCast(&out, in, xf, 0)) {
        hit = true;
        return 0;
      }
      return in.maxFraction;
    }
  };

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  static b2AABB Box(b2Vec2 p) { return Around(p, 0.4f, 0.4f); }
  static b2AABB Around(b2Vec2 c, float hx, float hy) {
    b2AABB a;
    a.lowerBound = c - b2Vec2(hx, hy);
    a.upperBound = c + b2Vec2(hx, hy);
    return a;
  }
  void Aim(Missile& m) {
    m.pos = {Uniform(-3, 3), 5.5f};
    m.last = m.pos;
    m.dir = {Uniform(-0.3f, 0.3f), -1};
    m.dir.Normalize();
    m.life = 3;
  }

  std::mt19937 rng_;
  b2DynamicTree enemiesTree_, wallTree_;
  std::vector<Enemy> es_;
  std::vector<Missile> ms_;
  long frame_ = 0;
};

}  // namespace bench_support
