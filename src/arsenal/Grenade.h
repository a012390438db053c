#pragma once
// A thrown grenade: flies to its target point and blows up there once, hurting
// every damage receiver within its radius (once per collider in the blast).
#include <vector>

#include "enemies/IGrenadeInit.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

class Grenade : public platform::Component, public IGrenadeInit {
 public:
  float damage = 100;  // to each receiver in the blast
  float radius = 3;
  int targetLayer = 0;  // layer mask
  platform::AudioClipRef sound;
  const platform::Template* blowFX = nullptr;  // pooled
  platform::Vector2 targetPos{};  // (0, 0) means "where it is": it blows up at once
  bool isWorked = false;
  float moveSpeed = 20;

  // A damage of -1 keeps the grenade's own. Bullets that burst into a
  // grenade call it too.
  void Init(platform::Vector2 target, float newDamage) override;

 protected:
  void Update() override;
  // Grenades are kept for reuse: a spent one comes back unthrown, with its
  // kind's damage (Init changes it).
  void OnBuilt() override { builtDamage_ = damage; }
  bool Renew() override {
    damage = builtDamage_;
    targetPos = {};
    isWorked = false;
    return true;
  }

 private:
  void Explode();
  float builtDamage_ = 100;
};

// Flight shared by the thrown weapons: a target of (almost) (0, 0) becomes the
// weapon's own position, then it steps towards the target. True once it is
// close enough to go off.
bool FlyTowards(platform::Transform& weapon, platform::Vector2& target, float moveSpeed);

// A thrown weapon that has done its work leaves the battle: it stops at once
// and is removed at the end of the frame (a kept kind, the grenades, is
// parked then, for the next throw or burst).
void RetireThrown(platform::GameObject& weapon);

}  // namespace game
