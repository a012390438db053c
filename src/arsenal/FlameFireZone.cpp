#include "arsenal/FlameFireZone.h"

#include "arsenal/Grenade.h"
#include "common/ICanTakeDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

namespace game {

using platform::Vector2;

void FlameFireZone::Init(float timeToLive, float newDamage) {
  timeToWork = timeToLive;
  if (newDamage != -1) damage = static_cast<int>(newDamage);
}

void FlameFireZone::Start() { StartCoroutine(WorkingCo()); }

void FlameFireZone::Burn() {
  const int n = platform::Physics2D::BoxCastNonAlloc(transform()->position(), boxZone, 0, Vector2::Zero(), hits_, 0,
                                                     targetAsLayer);
  for (int i = 0; i < n; ++i) {
    const platform::RaycastHit2D& hit = hits_[static_cast<size_t>(i)];
    if (ICanTakeDamage* receiver = FindDamageReceiver(hit.gameObject))
      receiver->TakeDamage(static_cast<float>(damage), Vector2::Zero(), hit.point, gameObject(), BODYPART::NONE,
                           nullptr, WEAPON_EFFECT::NORMAL);
  }
}

platform::Routine FlameFireZone::WorkingCo() {
  beginTime = platform::Time::timeAsDouble();
  for (;;) {
    Burn();
    co_await platform::WaitForSeconds(damageRate);
    // Burnt out once its time is up: a 6 s fire ticking every second ticks six
    // times (at 0 to 5 s) whatever the frame rate, even when a wait ends on
    // exactly 6 s.
    if (platform::Time::timeAsDouble() - beginTime >= timeToWork) break;
  }
  RetireThrown(*gameObject());
}

}  // namespace game
