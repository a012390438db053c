#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
constexpr double kEps = 1e-6;  // float frame times add up to a hair under the mark
constexpr int kMaxLapsPerStep = 16;  // a long hitch on a tiny looping clip sends at most this many laps

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// The key pair around `t`, and how far between them (0 before the first key, 1 after
// the last). `cursor` is where the last search ended: a later time starts from
// there, an earlier one (a new lap) from the first key.
void FindKeys(const AnimationTrack& track, float t, std::uint32_t& cursor, size_t& a, size_t& b, float& u) {
  const float* times = track.times.data();
  const size_t n = track.times.size();
  if (t <= times[0]) {
    a = b = 0;
    u = 0;
    return;
  }
  if (t >= times[n - 1]) {
    a = b = n - 1;
    u = 0;
    return;
  }
  // Here times[0] < t < times[n - 1]: the pair is the last key at or before t and the one after.
  size_t c = cursor;
  if (c >= n - 1 || times[c] > t) c = 0;
  while (times[c + 1] <= t) ++c;
  cursor = static_cast<std::uint32_t>(c);  // cut short it is an earlier key: still a good start
  a = c;
  b = c + 1;
  float span = times[b] - times[a];
  u = span > 0 ? (t - times[a]) / span : 1;
  if (track.step) {
    b = a;
    u = 0;
  }
}

float Sample(const AnimationTrack& track, size_t a, size_t b, float u, int component) {
  const auto n = static_cast<size_t>(track.components);
  // Values lie flat, key after key: with 3 components, component 1 of key 2 is at 2 * 3 + 1 = 7.
  float va = track.values[a * n + static_cast<size_t>(component)];
  float vb = track.values[b * n + static_cast<size_t>(component)];
  return va + (vb - va) * u;
}
}  // namespace

Animator::Animator(std::string_view controllerPath) : controller_(LoadController(controllerPath)) {
  if (controller_) values_.resize(controller_->parameters().size());
}

Animator::~Animator() = default;

std::shared_ptr<const AnimatorController> Animator::LoadController(std::string_view resourcePath) {
  return AnimatorController::Load(resourcePath);
}

void Animator::ClearControllerCache() { AnimatorController::ClearCache(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (controller == controller_) return;
  if (holding_ > 0 && controller_) retired_.push_back(std::move(controller_));
  controller_ = std::move(controller);
  targets_.clear();
  missingTargetWarned_ = false;
  state_ = -1;
  values_.assign(controller_ ? controller_->parameters().size() : 0, ParamValue{});
  transitionsDue_ = true;
  if (controller_ && isActiveAndEnabled()) Rebind();
}

void Animator::OnEnable() {
  AnimationSystem::Get().Add(this);
  if (controller_) Rebind();
}

void Animator::OnDisable() {
  // Uses Find, not Get, so that switching off during shutdown does not create an engine system
  // just to leave it.
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
}

void Animator::OnBuilt() {
  builtSpeed_ = speed;
  builtUpdateMode_ = updateMode;
  builtController_ = controller_.get();
}

bool Animator::Renew() {
  // Listeners were added by whoever used it; a new one has none.
  if (!onClipEnd.empty() || controller_.get() != builtController_) return false;
  speed = builtSpeed_;
  updateMode = builtUpdateMode_;
  for (ParamValue& v : values_) v = {};
  noControllerWarned_ = missingTargetWarned_ = false;
  state_ = -1;
  stateSerial_ = 0;
  stateTime_ = 0;
  freshState_ = true;
  enteredFrame_ = -1;
  transitionsDue_ = true;
  nextExitTime_ = 0;
  eventsDueAt_ = 0;
  keyCursors_.fill(0);
  lap_ = 0;
  if (holding_ == 0) retired_.clear();
  return true;
}

// Asked before a step and again after each call that may run other code, because any of the three
// conditions can change there.
bool Animator::Live() const { return controller_ && state_ >= 0 && isActiveAndEnabled(); }

// ---- parameters ------------------------------------------------------------

int Animator::Param(std::string_view name, AnimatorParameterType type, const char* op) const {
  if (!controller_) {
    // This warning is given once per animator; the ones below are counted in the controller, so
    // all animators sharing it log a given name once between them.
    if (!noControllerWarned_) {
      noControllerWarned_ = true;
      Log::Warningf("Animator on \"{}\": no controller, so {}(\"{}\") does nothing", gameObject()->name, op, name);
    }
    return -1;
  }
  int i = controller_->FindParameter(name);
  if (i < 0) {
    if (controller_->FirstWarning('p', name))
      Log::Warningf("Animator controller \"{}\" has no parameter \"{}\" ({} ignored)", controller_->name(), name, op);
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(i)].type;
  if (actual != type) {
    // Shares the 'p' kind with the unknown-name warning above, so a parameter name is reported
    // once whichever call got it wrong.
    if (controller_->FirstWarning('p', name))
      Log::Warningf("Animator controller \"{}\": parameter \"{}\" is a {}, not a {} ({} ignored)",
                    controller_->name(), name, TypeName(actual), TypeName(type), op);
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (i < 0) return;
  ParamValue& v = values_[static_cast<size_t>(i)];
  if (!v.b && controller_->ChangeMatters(i)) transitionsDue_ = true;
  v.b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i < 0) return;
  ParamValue& v = values_[static_cast<size_t>(i)];
  if (v.b && controller_->ChangeMatters(i)) transitionsDue_ = true;
  v.b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  SetBoolAt(Param(name, AnimatorParameterType::Bool, "SetBool"), value);
}
void Animator::SetBoolAt(int i, bool value) {
  if (i < 0 || static_cast<size_t>(i) >= values_.size()) return;
  ParamValue& v = values_[static_cast<size_t>(i)];
  if (v.b != value && controller_->ChangeMatters(i)) transitionsDue_ = true;
  v.b = value;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(std::string_view name, float value) {
  SetFloatAt(Param(name, AnimatorParameterType::Float, "SetFloat"), value);
}
void Animator::SetFloatAt(int i, float value) {
  if (i < 0 || static_cast<size_t>(i) >= values_.size()) return;
  ParamValue& v = values_[static_cast<size_t>(i)];
  if (!transitionsDue_ && controller_->ChangeMatters(i, v.f, value)) transitionsDue_ = true;
  v.f = value;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  int i = Param(name, AnimatorParameterType::Int, "SetInteger");
  if (i < 0) return;
  ParamValue& v = values_[static_cast<size_t>(i)];
  if (v.i != value && controller_->ChangeMatters(i)) transitionsDue_ = true;
  v.i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

// ---- states ----------------------------------------------------------------

std::string_view Animator::CurrentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[static_cast<size_t>(state_)].name;
}

double Animator::ClipSeconds() const {
  // Needs a controller and a state_ of 0 or more; callers check both. A state without a clip
  // counts as 0 seconds long.
  const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
  return st.clip < 0 ? 0.0 : controller_->clips()[static_cast<size_t>(st.clip)].length;
}

float Animator::NormalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  double length = ClipSeconds();
  // A state with no clip, or a clip of length 0, counts as finished from the start.
  return length > 0 ? static_cast<float>(stateTime_ / length) : 1.0f;
}

float Animator::ClipLength(std::string_view clipName) const {
  if (!controller_) return 0;
  int c = controller_->FindClip(clipName);
  return c < 0 ? 0.0f : controller_->clips()[static_cast<size_t>(c)].length;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) {
    Param(stateName, AnimatorParameterType::Trigger, "Play");  // says "no controller" once
    return;
  }
  int s = controller_->FindState(stateName);
  if (s < 0) {
    if (controller_->FirstWarning('s', stateName))
      Log::Warningf("Animator controller \"{}\" has no state \"{}\" (Play ignored)", controller_->name(), stateName);
    return;
  }
  // Negative times start at 0, but there is no upper limit: 1.5 starts a looping clip halfway
  // through its second lap and holds a non-looping one at its end.
  EnterState(s, std::max(0.0f, normalizedTime));
}

void Animator::Rebind() {
  if (!controller_) return;
  values_.assign(controller_->parameters().size(), ParamValue{});
  for (size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameter& p = controller_->parameters()[i];
    values_[i].f = p.defaultFloat;
    values_[i].i = p.defaultInt;
    values_[i].b = p.defaultBool;
  }
  transitionsDue_ = true;
  BindTargets();
  EnterState(controller_->entryState(), 0);
}

void Animator::BindTargets() {
  const auto& bindings = controller_->bindings();
  // Targets run parallel to the controller's bindings: a track's binding number indexes both.
  // Resizing keeps existing entries, and with them the rest values taken earlier.
  targets_.resize(bindings.size());
  Transform* root = transform();
  for (size_t i = 0; i < bindings.size(); ++i) {
    const AnimatorBinding& b = bindings[i];
    Target& t = targets_[i];
    Transform* tr = b.path.empty() ? root : root->Find(b.path);
    const bool needsSprite = b.property == AnimatedProperty::Color || b.property == AnimatedProperty::Alpha ||
                             b.property == AnimatedProperty::Sprite;
    SpriteRenderer* sr = tr && needsSprite ? tr->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    // The handles are cleared so that writes skip this target, but found and the rest values stay
    // for a later bind that succeeds. Only the first missing target is logged, until another
    // controller is set.
    if (!tr || (needsSprite && !sr)) {
      t.transform.reset();
      t.sprite.reset();
      if (!missingTargetWarned_) {
        missingTargetWarned_ = true;
        Log::Warningf("Animator on \"{}\" (controller \"{}\"): {} \"{}\"; its tracks are skipped", gameObject()->name,
                      controller_->name(), tr ? "no sprite on" : "no child", b.path);
      }
      continue;
    }
    const bool first = !t.found;
    t.transform = tr;
    t.sprite = sr;
    t.found = true;
    if (!first) continue;
    // Rest values are those the object had when first bound, not whatever a
    // pooled copy was left with.
    t.position = tr->localPosition();
    t.scale = tr->localScale();
    t.rotation = tr->localEulerZ();
    t.active = tr->gameObject()->activeSelf();
    if (sr) {
      t.color = sr->color;
      t.spritePath = sr->sprite;
    }
  }
}

void Animator::EnterState(int state, float normalizedTime) {
  const Holding hold(*this);  // an object switched on here may swap the controller
  if (targets_.size() != controller_->bindings().size()) BindTargets();
  state_ = state;
  ++stateSerial_;
  transitionsDue_ = true;
  stateTime_ = normalizedTime * ClipSeconds();
  freshState_ = true;
  eventsDueAt_ = -std::numeric_limits<double>::infinity();
  enteredFrame_ = Time::frameCount();
  lap_ = 0;
  const AnimatorState& st = controller_->states()[static_cast<size_t>(state)];
  keyCursors_.fill(0);
  const long serial = stateSerial_;
  if (st.clip < 0) {
    for (size_t b = 0; b < targets_.size() && Live() && serial == stateSerial_; ++b) WriteRest(static_cast<int>(b));
    return;
  }
  for (int b : controller_->clips()[static_cast<size_t>(st.clip)].unanimated) {
    if (!Live() || serial != stateSerial_) return;
    WriteRest(b);
  }
  if (Live() && serial == stateSerial_) WritePose();
}

void Animator::WriteRest(int binding) {
  Target& t = targets_[static_cast<size_t>(binding)];
  // A target never bound has no rest values, only the defaults of the struct, which must not be
  // written.
  if (!t.found) return;
  Transform* tr = t.transform.get();
  if (!tr) return;
  switch (controller_->bindings()[static_cast<size_t>(binding)].property) {
    case AnimatedProperty::LocalPosition: tr->SetLocalPosition(t.position); break;
    case AnimatedProperty::LocalScale: tr->SetLocalScale(t.scale); break;
    case AnimatedProperty::LocalRotation: tr->SetLocalEulerZ(t.rotation); break;
    case AnimatedProperty::Color:
      if (SpriteRenderer* s = t.sprite.get()) s->color = t.color;
      break;
    case AnimatedProperty::Alpha:
      // Restores the alpha alone, so a colour set by other code survives.
      if (SpriteRenderer* s = t.sprite.get()) s->color.a = t.color.a;
      break;
    case AnimatedProperty::Sprite:
      if (SpriteRenderer* s = t.sprite.get(); s && s->sprite != t.spritePath) s->sprite = t.spritePath;
      break;
    case AnimatedProperty::Active:
      // Only a real change is passed on, because switching an object runs the OnEnable or
      // OnDisable of its components.
      if (tr->gameObject()->activeSelf() != t.active) tr->gameObject()->SetActive(t.active);
      break;
  }
}

// std::fmod(time, length) to the bit, for the time of a looping clip, without
// fmod's cost: the lap count of the last call is nearly always still right.
// A whole number of laps times a float length is exact in a double (up to
// 2^29 laps), so time - laps * length is the exact remainder once it lies in
// [0, length), and it lies there only for the right count.
double Animator::LoopTime(double time, float length) {
  constexpr double kMostExactLaps = 536870912.0;  // 2^29: with a float's 24 bits, 53
  const double l = length;
  double n = lap_;
  double r = time - n * l;
  if (!(r >= 0 && r < l)) {
    n = std::floor(time / l);
    r = time - n * l;
    if (r < 0) {
      n -= 1;
      r = time - n * l;
    } else if (r >= l) {
      n += 1;
      r = time - n * l;
    }
  }
  if (!(n >= 0 && n <= kMostExactLaps && r >= 0 && r < l)) return std::fmod(time, l);
  lap_ = n;
  return r;
}

bool Animator::WritePose() {
  const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
  if (st.clip < 0) return false;
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(st.clip)];
  double t = stateTime_;
  if (clip.loop && clip.length > 0)
    t = LoopTime(t, clip.length);
  else
    t = std::min(t, static_cast<double>(clip.length));
  const float time = static_cast<float>(t);
  const long serial = stateSerial_;
  bool calledOut = false;
  const size_t trackCount = clip.tracks.size();
  for (size_t k = 0; k < trackCount; ++k) {
    const AnimationTrack& track = clip.tracks[k];
    Target& target = targets_[static_cast<size_t>(track.binding)];
    Transform* tr = target.transform.get();
    if (!tr) continue;
    size_t a, b;
    float u;
    std::uint32_t scratch = 0;
    FindKeys(track, time, k < kKeyCursors ? keyCursors_[k] : scratch, a, b, u);
    switch (track.property) {
      case AnimatedProperty::LocalPosition: {
        Vector3 v = tr->localPosition();
        v.x = Sample(track, a, b, u, 0);
        v.y = Sample(track, a, b, u, 1);
        if (track.components == 3) v.z = Sample(track, a, b, u, 2);
        tr->SetLocalPosition(v);
        break;
      }
      case AnimatedProperty::LocalScale: {
        Vector3 v = tr->localScale();
        v.x = Sample(track, a, b, u, 0);
        v.y = Sample(track, a, b, u, 1);
        if (track.components == 3) v.z = Sample(track, a, b, u, 2);
        tr->SetLocalScale(v);
        break;
      }
      case AnimatedProperty::LocalRotation: tr->SetLocalEulerZ(Sample(track, a, b, u, 0)); break;
      case AnimatedProperty::Color:
        if (SpriteRenderer* s = target.sprite.get())
          s->color = {Sample(track, a, b, u, 0), Sample(track, a, b, u, 1), Sample(track, a, b, u, 2),
                      Sample(track, a, b, u, 3)};
        break;
      case AnimatedProperty::Alpha:
        if (SpriteRenderer* s = target.sprite.get()) s->color.a = Sample(track, a, b, u, 0);
        break;
      case AnimatedProperty::Sprite:
        if (SpriteRenderer* s = target.sprite.get(); s && s->sprite != track.sprites[a]) s->sprite = track.sprites[a];
        break;
      case AnimatedProperty::Active: {
        bool on = track.values[a] > 0.5f;
        if (tr->gameObject()->activeSelf() != on) {
          tr->gameObject()->SetActive(on);
          calledOut = true;
          // Switching an object may switch us off, or send us elsewhere through its OnEnable.
          if (!Live() || serial != stateSerial_) return true;
        }
        break;
      }
    }
  }
  return calledOut;
}

// ---- stepping --------------------------------------------------------------

void Animator::Advance(float dt) {
  if (!Live()) return;
  const Holding hold(*this);  // a listener may swap the controller while we read it
  if (enteredFrame_ == Time::frameCount()) dt = 0;  // a state's time starts with the frame after it began
  const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
  double rate = static_cast<double>(speed) * st.speed;
  if (st.speedParameter >= 0) rate *= values_[static_cast<size_t>(st.speedParameter)].f;
  if (!(rate > 0) || !std::isfinite(rate)) rate = 0;  // never backwards
  const double from = stateTime_;
  stateTime_ = from + static_cast<double>(dt > 0 ? dt : 0) * rate;
  const long serial = stateSerial_;
  // Only game code run from here (an object switched, an event heard) can stop
  // the animator or move it to another state.
  if (WritePose() && (!Live() || serial != stateSerial_)) return;
  const bool fresh = freshState_;
  freshState_ = false;
  if ((fresh || !(stateTime_ + kEps < eventsDueAt_)) && SendEvents(from, stateTime_, fresh) &&
      (!Live() || serial != stateSerial_))
    return;
  if (transitionsDue_ || !(stateTime_ + kEps < nextExitTime_)) TryTransitions();
}

// Events in (from, to] of the state's unwrapped time, with time 0 included on the
// first step of a state; each lap of a looping clip sends its events again. Once
// through, notes the earliest time still to come at which one falls due, so the
// steps before it need not look.
bool Animator::SendEvents(double from, double to, bool includeStart) {
  eventsDueAt_ = -std::numeric_limits<double>::infinity();  // until this pass has been through
  const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
  if (st.clip < 0) {
    eventsDueAt_ = std::numeric_limits<double>::infinity();
    return false;
  }
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(st.clip)];
  const long serial = stateSerial_;
  const double until = to + kEps;
  auto crossed = [&](double at) {
    return (includeStart ? at >= from - kEps : at > from + kEps) && at <= until;
  };
  auto stillHere = [&] { return Live() && serial == stateSerial_; };
  double due = std::numeric_limits<double>::infinity();
  auto later = [&](double at) {
    if (at > until && at < due) due = at;
  };
  bool sent = false;
  const double length = clip.length;
  if (!clip.loop || !(length > 0)) {
    for (const AnimationEvent& e : clip.events) {
      if (crossed(e.time)) {
        sent = true;
        SendEvent(e.name);
        if (!stillHere()) return true;
      }
      later(e.time);
    }
    if (crossed(length)) {
      sent = true;
      SendClipEnd(clip.name);
      if (!stillHere()) return true;
    }
    later(length);
    eventsDueAt_ = due;
    return sent;
  }
  long firstLap = static_cast<long>(std::floor((from + kEps) / length));
  long lastLap = static_cast<long>(std::floor(until / length));
  if (lastLap - firstLap > kMaxLapsPerStep) firstLap = lastLap - kMaxLapsPerStep;
  for (long lap = std::max(0L, firstLap - 1); lap <= lastLap; ++lap) {
    const double base = static_cast<double>(lap) * length;
    for (const AnimationEvent& e : clip.events)
      if (crossed(base + e.time)) {
        sent = true;
        SendEvent(e.name);
        if (!stillHere()) return true;
      }
    if (crossed(base + length)) {
      sent = true;
      SendClipEnd(clip.name);
      if (!stillHere()) return true;
    }
  }
  // What falls due after `to`: the lap `to` is in and the next (the lap before
  // too, in case the division rounded up); later laps come after the next one's end.
  for (long lap = std::max(0L, lastLap - 1); lap <= lastLap + 1; ++lap) {
    const double base = static_cast<double>(lap) * length;
    for (const AnimationEvent& e : clip.events) later(base + e.time);
    later(base + length);
  }
  eventsDueAt_ = due;
  return sent;
}

void Animator::SendEvent(std::string_view name) {
  GameObject* go = gameObject();
  // By index: a listener may add components while it hears the event.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!c->alive() || !c->enabled()) continue;
    if (auto* listener = dynamic_cast<IAnimationEvents*>(c)) {
      listener->OnAnimationEvent(name);
      // Being switched off silences the remaining listeners. A mere change of state does not: they
      // all hear this event, and the caller stops afterwards.
      if (!isActiveAndEnabled()) return;
    }
  }
}

void Animator::SendClipEnd(std::string_view clip) {
  if (onClipEnd.empty()) return;
  // Listeners may add listeners: they hear from the next clip end on.
  std::vector<std::function<void(std::string_view)>> listening;
  // The list is moved out while it is walked, so a listener adding to onClipEnd cannot invalidate
  // the loop. Additions are appended behind the old listeners afterwards.
  listening.swap(onClipEnd);
  for (auto& f : listening)
    if (f) f(clip);
  listening.insert(listening.end(), std::make_move_iterator(onClipEnd.begin()), std::make_move_iterator(onClipEnd.end()));
  onClipEnd.swap(listening);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold; an empty list holds, which leaves the exit time alone to decide.
  for (const AnimatorCondition& c : t.conditions) {
    const ParamValue& v = values_[static_cast<size_t>(c.parameter)];
    const bool isInt = controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Trigger:
      // A trigger is only read here. It is cleared in TryTransitions once the whole transition is
      // known to fire.
      case ConditionMode::IsTrue: ok = v.b; break;
      case ConditionMode::IsFalse: ok = !v.b; break;
      case ConditionMode::Greater: ok = number > c.threshold; break;
      case ConditionMode::Less: ok = number < c.threshold; break;
      case ConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
      case ConditionMode::NotEquals: ok = v.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Transitions from any state first, then the current state's, each list in file
// order; the first that holds fires, and uses up the triggers it tested.
bool Animator::TryTransitions() {
  const double length = ClipSeconds();
  // Until a tested parameter or the state changes, only an exit time reached can
  // make one of these hold where none held now.
  transitionsDue_ = false;
  nextExitTime_ = std::numeric_limits<double>::infinity();
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransition& t : controller_->transitions()) {
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && stateTime_ + kEps < t.exitTime * length) {
        nextExitTime_ = std::min(nextExitTime_, t.exitTime * length);
        continue;
      }
      if (!ConditionsHold(t)) continue;
      for (const AnimatorCondition& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) values_[static_cast<size_t>(c.parameter)].b = false;
      EnterState(t.to, 0);
      return true;
    }
  return false;
}

}  // namespace platform
