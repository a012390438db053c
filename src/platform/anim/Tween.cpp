/*
 * Connects the small tween handles to the TweenCore records that the TweenManager keeps inside the
 * AnimationSystem. Factories create a record through AnimationSystem::Get, fill in its target and
 * end values, and return the handle. Later calls look the record up again through Live, so they do
 * nothing once the tween has ended or when there is no AnimationSystem. Timing and easing changes
 * go through Settable, which turns away tweens already inside a sequence. Sequence methods choose
 * a time on the sequence's timeline and leave the adding to the manager.
 */
#include "platform/anim/Tween.h"

#include <limits>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/TweenManager.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Transform.h"

namespace platform {

using detail::TweenCore;
using detail::TweenKind;

namespace {
// Uses Find, not Get, and passes on its null, so handle calls and kills become no-ops when no
// system exists.
TweenManager* Existing() {
  AnimationSystem* s = AnimationSystem::Find();
  return s ? &s->tweens() : nullptr;
}

// Callers look the record up on each call instead of storing the pointer, because a handle can
// outlive its tween.
TweenCore* Live(const TweenRef& t) {
  TweenManager* m = Existing();
  return m ? m->Get(t) : nullptr;
}

// Settings that would move a nested tween inside its sequence's timeline are refused.
TweenCore* Settable(const TweenRef& t) {
  TweenCore* c = Live(t);
  if (c && c->parent != detail::kNoTween) {
    // The flag belongs to the tween, so repeated attempts on the same one log a single warning.
    if (!c->warned) {
      c->warned = true;
      Log::Warning("Tween: a tween inside a sequence cannot change; set it up before adding it");
    }
    return nullptr;
  }
  return c;
}

// A null transform logs a warning and gives an inactive handle, on which chained settings do
// nothing. In `axes`, bit 0 is x, bit 1 is y and bit 2 is z; the rotation tweens pass 0 and carry
// their degrees in end.x.
Tween OnTransform(TweenKind kind, Transform* t, Vector3 end, int count, uint8_t axes, float seconds,
                  const char* what) {
  Tween h;
  if (!t) {
    Log::Warningf("Tween::{}: no transform given; nothing tweened", what);
    return h;
  }
  TweenCore& c = AnimationSystem::Get().tweens().Create(kind, seconds, h);
  c.transform = t;
  c.hasTarget = true;
  // The raw pointer above cannot tell that the transform was destroyed; this handle is what ties
  // the tween to the object's life.
  c.target = Handle<Object>(static_cast<Object*>(t));
  c.count = static_cast<uint8_t>(count);
  c.axes = axes;
  c.end[0] = end.x;
  c.end[1] = end.y;
  c.end[2] = end.z;
  return h;
}

// `count` decides the layout of the end values: 1 stores alpha alone in slot 0, otherwise red,
// green, blue and alpha fill slots 0 to 3. A null sprite gives an inactive handle, as in
// OnTransform.
Tween OnSprite(TweenKind kind, SpriteRenderer* s, Color end, int count, float seconds, const char* what) {
  Tween h;
  if (!s) {
    Log::Warningf("Tween::{}: no sprite given; nothing tweened", what);
    return h;
  }
  TweenCore& c = AnimationSystem::Get().tweens().Create(kind, seconds, h);
  c.sprite = s;
  c.hasTarget = true;
  c.target = Handle<Object>(static_cast<Object*>(s));
  c.count = static_cast<uint8_t>(count);
  if (count == 1) {
    c.end[0] = end.a;
  } else {
    c.end[0] = end.r;
    c.end[1] = end.g;
    c.end[2] = end.b;
    c.end[3] = end.a;
  }
  return h;
}
}  // namespace

// ---- handles ---------------------------------------------------------------

bool TweenRef::IsActive() const { return Live(*this) != nullptr; }

void TweenRef::Kill(bool complete) {
  if (TweenManager* m = Existing()) m->Kill(*this, complete);
}

float TweenRef::Duration(bool includeLoops) const {
  TweenCore* c = Live(*this);
  TweenManager* m = Existing();
  // A live record can only come from an existing manager, so checking `c` covers `m` as well.
  return c ? static_cast<float>(m->Duration(*c, includeLoops)) : 0.0f;
}

// The stored clock includes the delay. With a delay of 0.5, a clock at 0.3 reads as 0 and a clock
// at 2 reads as 1.5.
float TweenRef::Elapsed() const {
  TweenCore* c = Live(*this);
  if (!c) return 0;
  double e = c->elapsed - c->delay;
  return e > 0 ? static_cast<float>(e) : 0.0f;
}

namespace detail {
void TweenSetEase(const TweenRef& t, Ease e) {
  if (TweenCore* c = Settable(t)) c->ease = e;
}
void TweenSetDelay(const TweenRef& t, float seconds) {
  // A negative delay becomes 0.
  if (TweenCore* c = Settable(t)) c->delay = seconds > 0 ? seconds : 0;
}
void TweenSetLoops(const TweenRef& t, int count, LoopType type) {
  if (TweenCore* c = Settable(t)) {
    // Every negative count becomes -1, the endless mark, and 0 becomes one lap: -5 gives -1, 0
    // gives 1, 3 stays 3.
    c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    c->loopType = type;
  }
}
void TweenSetUpdate(const TweenRef& t, bool realTime) {
  if (TweenCore* c = Settable(t)) c->realTime = realTime;
}
// Goes through Live, not Settable, as do the two callback setters below, so these three still work
// on a tween inside a sequence. None of them moves it on the timeline.
void TweenSetTarget(const TweenRef& t, Handle<Object> target) {
  if (TweenCore* c = Live(t)) {
    // Read before the handle is moved from on the next line. An empty handle clears the flag.
    c->hasTarget = static_cast<bool>(target);
    c->target = std::move(target);
  }
}
void TweenOnUpdate(const TweenRef& t, std::function<void()> f) {
  if (TweenCore* c = Live(t)) c->onUpdate = std::move(f);
}
void TweenOnComplete(const TweenRef& t, std::function<void()> f) {
  if (TweenCore* c = Live(t)) c->onComplete = std::move(f);
}

// `from` and `to` must each hold `count` floats, though `from` may be null: then hasFrom stays
// false and the start has to come from `get`. Tween::Value passes a start and no getter, Tween::To
// a getter and no start.
Tween MakeCustomTween(int count, const float* from, const float* to, float seconds,
                      std::function<void(float*)> get, std::function<void(const float*)> set,
                      Handle<Object> target) {
  Tween h;
  TweenCore& c = AnimationSystem::Get().tweens().Create(TweenKind::Custom, seconds, h);
  c.count = static_cast<uint8_t>(count);
  for (int k = 0; k < count; ++k) {
    c.end[k] = to[k];
    if (from) c.from[k] = from[k];
  }
  c.hasFrom = from != nullptr;
  c.get = std::move(get);
  c.set = std::move(set);
  // As in TweenSetTarget, the test must come before the move.
  c.hasTarget = static_cast<bool>(target);
  c.target = std::move(target);
  return h;
}
}  // namespace detail

// ---- factories -------------------------------------------------------------

Tween Tween::Move(Transform* t, Vector3 to, float seconds) {
  return OnTransform(TweenKind::Position, t, to, 3, 0b111, seconds, "Move");
}
Tween Tween::MoveLocal(Transform* t, Vector3 to, float seconds) {
  return OnTransform(TweenKind::LocalPosition, t, to, 3, 0b111, seconds, "MoveLocal");
}
// The zeros for y and z are only filler; the axis mask marks x as the one to write. The other
// single-axis forms work the same way.
Tween Tween::MoveX(Transform* t, float to, float seconds) {
  return OnTransform(TweenKind::Position, t, {to, 0, 0}, 3, 0b001, seconds, "MoveX");
}
Tween Tween::MoveY(Transform* t, float to, float seconds) {
  return OnTransform(TweenKind::Position, t, {0, to, 0}, 3, 0b010, seconds, "MoveY");
}
Tween Tween::MoveLocalX(Transform* t, float to, float seconds) {
  return OnTransform(TweenKind::LocalPosition, t, {to, 0, 0}, 3, 0b001, seconds, "MoveLocalX");
}
Tween Tween::MoveLocalY(Transform* t, float to, float seconds) {
  return OnTransform(TweenKind::LocalPosition, t, {0, to, 0}, 3, 0b010, seconds, "MoveLocalY");
}
Tween Tween::Scale(Transform* t, Vector3 to, float seconds) {
  return OnTransform(TweenKind::Scale, t, to, 3, 0b111, seconds, "Scale");
}
Tween Tween::Scale(Transform* t, float to, float seconds) {
  return OnTransform(TweenKind::Scale, t, {to, to, to}, 3, 0b111, seconds, "Scale");
}
Tween Tween::Rotate(Transform* t, float toDegrees, float seconds, RotateMode mode) {
  Tween h = OnTransform(TweenKind::Rotation, t, {toDegrees, 0, 0}, 1, 0, seconds, "Rotate");
  // The mode has no place in OnTransform's parameters, so it is set afterwards. Live gives null
  // here when the transform was null.
  if (TweenCore* c = Live(h)) c->rotateMode = mode;
  return h;
}
Tween Tween::RotateLocal(Transform* t, float toDegrees, float seconds, RotateMode mode) {
  Tween h = OnTransform(TweenKind::LocalRotation, t, {toDegrees, 0, 0}, 1, 0, seconds, "RotateLocal");
  if (TweenCore* c = Live(h)) c->rotateMode = mode;
  return h;
}
// end.x holds the turn, not a final angle, and `relative` marks it so: from 20 degrees, a turn of
// 90 ends at 110.
Tween Tween::RotateBy(Transform* t, float byDegrees, float seconds) {
  Tween h = OnTransform(TweenKind::LocalRotation, t, {byDegrees, 0, 0}, 1, 0, seconds, "RotateBy");
  if (TweenCore* c = Live(h)) c->relative = true;
  return h;
}
Tween Tween::Fade(SpriteRenderer* s, float toAlpha, float seconds) {
  // Only the alpha of this colour is used, since a count of 1 drops the white.
  return OnSprite(TweenKind::SpriteAlpha, s, Color(1, 1, 1, toAlpha), 1, seconds, "Fade");
}
Tween Tween::Tint(SpriteRenderer* s, Color to, float seconds) {
  return OnSprite(TweenKind::SpriteColor, s, to, 4, seconds, "Tint");
}

// A tween from 0 to 0 with neither getter nor setter: it changes nothing and serves as a clock
// whose completion calls `f`. Killing it with `complete` therefore calls `f` early, and a plain
// Kill cancels the call.
Tween Tween::DelayedCall(float seconds, std::function<void()> f, bool realTime) {
  float none[1] = {0};
  Tween h = detail::MakeCustomTween(1, none, none, seconds, nullptr, nullptr, {});
  h.SetUpdate(realTime).OnComplete(std::move(f)).SetEase(Ease::Linear);
  return h;
}

int Tween::KillAll(const Object* target, bool complete) {
  TweenManager* m = Existing();
  // A null target kills nothing and returns 0; it does not fall through to the overload that kills
  // every tween.
  return m && target ? m->KillAll(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillAll(complete) : 0;
}

int Tween::ActiveCount() {
  TweenManager* m = Existing();
  return m ? m->ActiveCount() : 0;
}

// ---- sequences -------------------------------------------------------------

Sequence Sequence::Create() {
  // Created with 0 seconds, as its length comes from what is added later.
  Sequence s;
  AnimationSystem::Get().tweens().Create(TweenKind::Sequence, 0, s);
  return s;
}

// The current length is the start time, so with 1.5 seconds so far the tween starts at 1.5. A live
// record here also means Existing() is not null, which the other methods below rely on too.
Sequence& Sequence::Append(const TweenRef& t) {
  if (TweenCore* c = Live(*this)) Existing()->Add(*c, c->length, t, true);
  return *this;
}

// Starts at lastStart, which AppendInterval moves as well: after an interval, the joined tween
// runs alongside the pause.
Sequence& Sequence::Join(const TweenRef& t) {
  if (TweenCore* c = Live(*this)) Existing()->Add(*c, c->lastStart, t, true);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& t) {
  if (TweenCore* c = Live(*this)) Existing()->Add(*c, atSeconds, t, true);
  return *this;
}

// With a length of 1, an interval of 0.5 sets lastStart to 1 and the length to 1.5, so a following
// Append starts at 1.5 and a Join at 1. Zero or negative seconds change neither.
Sequence& Sequence::AppendInterval(float seconds) {
  TweenCore* c = Live(*this);
  if (c && Existing()->Editable(*c) && seconds > 0) {
    c->lastStart = c->length;
    c->length += seconds;
  }
  return *this;
}

// Placed at the length reached when this is called, so the order of calls in the chain decides
// when `f` runs.
Sequence& Sequence::AppendCallback(std::function<void()> f) {
  if (TweenCore* c = Live(*this)) Existing()->AddCallback(*c, c->length, std::move(f));
  return *this;
}

// The time counts from the start of the sequence, not from its current end.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> f) {
  if (TweenCore* c = Live(*this)) Existing()->AddCallback(*c, atSeconds, std::move(f));
  return *this;
}

}  // namespace platform
