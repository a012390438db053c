#include "enemies/Projectile.h"

#include "enemies/SimpleProjectile.h"
#include "platform/physics/Physics2D.h"

namespace game {

using platform::Vector2;

Vector2 Projectile::position2() const {
  platform::Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Projectile::Awake() { lastPosition = position2(); }
void Projectile::OnEnable() { lastPosition = position2(); }
void Projectile::Update() {
  HitTest();
  lastPosition = position2();
}

void Projectile::Initialize(platform::GameObject* owner, Vector2 direction, Vector2 initialVelocity, float speed,
                            bool isExplosion, float newDamage, float, Vector2 pushForce, WeaponEffect* effect) {
  owner_ = owner;
  direction_ = direction;
  initialVelocity_ = initialVelocity;
  if (speed != -1) Speed = speed;
  Explosion = isExplosion;
  newDamage_ = newDamage;
  force = pushForce;
  weaponEffect = effect;
  OnInitialized();
}

void Projectile::HitTest() {
  const Vector2 here = position2();
  // Open sky since the last search: no hits, and no room needed for them.
  if (platform::Physics2D::InClearArea(lastPosition, here, LayerCollision, pathClear_)) return;
  platform::HitBuffer hits;  // one room for every missile's test
  const int n = platform::Physics2D::LinecastNonAlloc(lastPosition, here, hits.hits(), LayerCollision, pathClear_);
  for (int i = 0; i < n; ++i) {
    // A hit that ended the missile (switched it off) ends its hit test too: the
    // bullet hurts one receiver and bursts once.
    if (!gameObject()->activeSelf()) break;
    const platform::RaycastHit2D& hit = hits[static_cast<size_t>(i)];
    platform::GameObject* other = hit.gameObject;
    // Bullets of one shooter fly through each other (and a bullet through itself).
    if (auto* bullet = other->GetComponent<SimpleProjectile>(); bullet && bullet->Owner() == Owner()) {
      OnCollideOwner();
      continue;
    }
    ICanTakeDamage* receiver = FindDamageReceiver(other);
    if (!receiver || other->GetComponent<Projectile>()) {
      OnCollideOther(hit);  // missiles never damage each other
      continue;
    }
    OnCollideTakeDamage(hit, receiver);
  }
}

}  // namespace game
