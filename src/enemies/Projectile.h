#pragma once
// The base of every missile of the battle: enemy bullets, soldiers' bullets and
// crossbow arrows. It carries the shot (owner, direction, speed, damage,
// effect) and runs the hit test: each frame, before the missile moves, every
// collider on its layers crossed by the path from where the missile stood
// before its last move is reported, nearest first, through the hooks below.
// A hit that ends the missile (switches it off) is the last one reported; an
// arrow, which flies on after a hit until its removal, goes on meeting what its
// path crosses. A point test alone would let a fast missile step over a thin
// target.
#include <vector>

#include "common/ICanTakeDamage.h"
#include "common/WeaponEffect.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

class Projectile : public platform::Component {
 public:
  float Speed = 3;
  int LayerCollision = 0;  // layer mask the hit test reports
  bool Explosion = false;
  platform::Vector2 force;
  WeaponEffect* weaponEffect = nullptr;  // the shooter's record, never copied
  platform::Vector2 lastPosition;

  platform::GameObject* Owner() const { return owner_.get(); }
  void Owner(platform::GameObject* o) { owner_ = o; }
  platform::Vector2 Direction() const { return direction_; }
  void Direction(platform::Vector2 d) { direction_ = d; }
  platform::Vector2 InitialVelocity() const { return initialVelocity_; }
  void InitialVelocity(platform::Vector2 v) { initialVelocity_ = v; }
  float NewDamage() const { return newDamage_; }  // 0: the template's own damage applies
  void NewDamage(float d) { newDamage_ = d; }

  // Speed -1 keeps the template's speed; critPercent is not used by missiles.
  void Initialize(platform::GameObject* owner, platform::Vector2 direction, platform::Vector2 initialVelocity,
                  float speed, bool isExplosion, float newDamage, float critPercent, platform::Vector2 pushForce,
                  WeaponEffect* effect);

 protected:
  void Awake() override;
  // A missile taken from the pool starts its path where it was placed, not
  // where its previous flight ended.
  void OnEnable() override;
  // The hit test, then the start of the next segment; subclasses run this
  // first, then move. Each frame's segment so spans the last frame's flight.
  void Update() override;

  virtual void OnInitialized() {}
  virtual void OnNotCollideWith(const platform::RaycastHit2D&) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(const platform::RaycastHit2D&, ICanTakeDamage*) {}
  virtual void OnCollideTakeDamageBodyPart(const platform::RaycastHit2D&, ICanTakeDamage*) {}
  virtual void OnCollideOther(const platform::RaycastHit2D&) {}

  platform::Vector2 position2() const;

 private:
  void HitTest();

  platform::Handle<platform::GameObject> owner_;
  platform::Vector2 direction_;
  platform::Vector2 initialVelocity_;
  float newDamage_ = 0;
  // Where the path last crossed nothing: a missile high over the field
  // searches again only every unit or so of its flight.
  platform::ClearArea pathClear_;
};

}  // namespace game
