#pragma once
// The battlefield of the arsenal tests: the enemy tests' small battle (layers,
// camera at the origin showing 10 units of height, controller in Playing, pool
// with floating labels) plus a sound service with named clips, a scripted host
// that records the ad moments, and a damage receiver that records its hits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "battle/BattleFixture.h"
#include "battle/ICanTakeDamage.h"
#include "platform/core/GameObject.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace arsenal_test {

using battle_test::kEnemyLayer;
using battle_test::kEnemyMask;

// Records every hit it takes.
class Dummy : public platform::Component, public game::ICanTakeDamage {
 public:
  struct Hit {
    float damage;
    platform::Vector2 point;
    platform::GameObject* instigator;
    game::WeaponEffect* record;
    game::WEAPON_EFFECT forced;
  };
  std::vector<Hit> hits;
  float Total() const {
    float sum = 0;
    for (auto& h : hits) sum += h.damage;
    return sum;
  }
  void TakeDamage(float damage, platform::Vector2, platform::Vector2 hitPoint, platform::GameObject* instigator,
                  game::BODYPART, game::WeaponEffect* weaponEffect, game::WEAPON_EFFECT forceEffect) override {
    hits.push_back({damage, hitPoint, instigator, weaponEffect, forceEffect});
  }
};

class ArsenalTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    engine->AddSystem<platform::HostSystem>(std::move(channel));
    sounds = platform::GameObject::Create("Sounds")->AddComponent<game::SoundManager>();
  }

  // A receiver on the enemy layer with a circle collider of `radius` at `at`.
  Dummy* Enemy(platform::Vector2 at, float radius = 0.5f, const std::string& name = "Enemy") {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->layer = kEnemyLayer;
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<platform::CircleCollider2D>(radius);
    return go->AddComponent<Dummy>();
  }

  // Where the camera shows a world point, and the pointer put there.
  platform::Vector2 ScreenOf(platform::Vector2 world) const {
    platform::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void PointerAt(platform::Vector2 world) { platform::Input::SimulatePointerMove(ScreenOf(world)); }

  // Ad moments the game announced with this placement code.
  size_t AdMoments(std::string_view code) const {
    size_t n = 0;
    for (auto& m : host->sent())
      if (m.name == "ADShowNative" && m.text == code) ++n;
    return n;
  }
  size_t Plays(std::string_view clip) { return recorder().Count(platform::AudioEventKind::PlayOneShot, clip); }

  platform::ScriptedHost* host = nullptr;
  game::SoundManager* sounds = nullptr;
};

}  // namespace arsenal_test
