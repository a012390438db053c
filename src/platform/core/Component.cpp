/*
 * Turns a behaviour's own calls into work for the running engine: enabling leads to lifecycle
 * callbacks, coroutines go to the routine scheduler, and delayed calls join one queue shared by
 * all components. Engine::Step later resumes the routines and runs the calls that are due.
 */
#include "platform/core/Component.h"

#include "platform/core/EngineImpl.h"
#include "platform/core/GameObject.h"

namespace platform {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_) gameObject_->transform()->ActivityTouched();
  // While the object is being built only the flag changes; EndBuild's activation reads it later.
  if (destroyed_ || !gameObject_ || gameObject_->building_) return;
  Engine::Impl& e = CurrentImpl();
  if (on) {
    if (gameObject_->activeInHierarchy()) e.Activate(this);
  } else if (running_) {
    // Disabling a behaviour keeps its routines running; only deactivating its
    // object ends them.
    running_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  // A routine on an inactive object would never be resumed: it does not start.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return {};
  // Runs up to the first wait before returning, so a short routine may already have finished.
  return CurrentImpl().Start(this, routine.Release(), {});
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (handle) CurrentImpl().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (routineCount_ > 0) CurrentImpl().StopAllOf(this);
}

bool Component::IsRunning(RoutineHandle handle) const { return CurrentImpl().IsRunning(handle); }

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
  InvokeRepeating(name, delay, -1, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float interval,
                                std::function<void()> call) {
  Engine::Impl& e = CurrentImpl();
  // Delay 0.5 at time 2 with interval 1 is due at 2.5, then 3.5. A negative delay counts as zero;
  // the order number settles ties.
  e.invocations.push_back(Invocation{this, std::string(name), Time::timeAsDouble() + std::max(0.0f, delay),
                                     interval, std::move(call), e.invokeOrder++});
}

void Component::CancelInvoke(std::string_view name) {
  // Entries are marked, not erased, because RunInvokes may be walking the queue by index.
  for (auto& inv : CurrentImpl().invocations)
    if (inv.owner == this && inv.name == name) inv.dead = true;
}

void Component::CancelInvoke() {
  for (auto& inv : CurrentImpl().invocations)
    if (inv.owner == this) inv.dead = true;
}

bool Component::IsInvoking(std::string_view name) const {
  for (auto& inv : CurrentImpl().invocations)
    if (inv.owner == this && !inv.dead && inv.name == name) return true;
  return false;
}

}  // namespace platform
