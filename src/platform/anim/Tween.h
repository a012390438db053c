#pragma once
// Tweens: a value moved from where it is to where it should be over some seconds,
// along an easing curve. Handles are small values; the tweens themselves live in a
// pool inside the AnimationSystem and advance after LateUpdate.
//
//   Tween::Scale(button, 1.2f, 0.2f).SetEase(Ease::OutBounce).SetUpdate(true);
//   Sequence::Create()
//       .Append(Tween::Scale(form, 1.5f, 0.1f))
//       .Append(Tween::Scale(form, 0.8f, 0.12f))
//       .Append(Tween::Scale(form, 1.0f, 0.1f))
//       .OnComplete([this] { ready = true; });
//
// Time: a tween's clock starts in the frame it is made (that frame adds nothing), so a
// one-second tween ends in the first frame at least one second later, like a timed wait.
// A tween on a target object (a transform, a sprite, or any object given to SetTarget)
// ends silently, without callbacks, once that object is destroyed.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/anim/Ease.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Transform;
class SpriteRenderer;

enum class LoopType { Restart, Yoyo };  // Yoyo: every other lap plays backwards
enum class RotateMode { Shortest, Beyond360 };  // Shortest turns at most 180 degrees

class TweenRef;

namespace detail {
void TweenSetEase(const TweenRef& t, Ease e);
void TweenSetDelay(const TweenRef& t, float seconds);
void TweenSetLoops(const TweenRef& t, int count, LoopType type);
void TweenSetUpdate(const TweenRef& t, bool realTime);
void TweenSetTarget(const TweenRef& t, Handle<Object> target);
void TweenOnUpdate(const TweenRef& t, std::function<void()> f);
void TweenOnComplete(const TweenRef& t, std::function<void()> f);
}  // namespace detail

// What every handle shares. A default handle, or one whose tween has ended, is inactive.
class TweenRef {
 public:
  bool IsActive() const;
  // Stops the tween. With `complete` it first jumps to its end and calls OnComplete
  // (an endless loop jumps to the end of its current lap). Nested tweens are
  // controlled through their sequence.
  void Kill(bool complete = false);
  // One lap, or every lap with includeLoops (infinity for endless loops); the delay is not counted.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended, laps included.
  float Elapsed() const;
  bool operator==(const TweenRef& o) const { return index_ == o.index_ && generation_ == o.generation_; }

 protected:
  friend class TweenManager;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: no tween
};

// The fluent settings, returning the handle's own type so chains keep their methods.
template <class Self>
class TweenOptions : public TweenRef {
 public:
  Self& SetEase(Ease e) { detail::TweenSetEase(*this, e); return Me(); }
  // Seconds before the first lap; the start value is read when the delay ends.
  Self& SetDelay(float seconds) { detail::TweenSetDelay(*this, seconds); return Me(); }
  // count laps (-1: endless; 0 reads as 1).
  Self& SetLoops(int count, LoopType type = LoopType::Restart) { detail::TweenSetLoops(*this, count, type); return Me(); }
  // true: real time, so it plays while the game is paused at a time scale of 0.
  Self& SetUpdate(bool realTime) { detail::TweenSetUpdate(*this, realTime); return Me(); }
  // Ties the tween's life to an object: it ends silently when the object is destroyed.
  Self& SetTarget(Handle<Object> target) { detail::TweenSetTarget(*this, std::move(target)); return Me(); }
  // Every frame the tween writes its value (after the delay), and once at its end.
  Self& OnUpdate(std::function<void()> f) { detail::TweenOnUpdate(*this, std::move(f)); return Me(); }
  Self& OnComplete(std::function<void()> f) { detail::TweenOnComplete(*this, std::move(f)); return Me(); }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;

  // Transforms. Move is in world space, MoveLocal relative to the parent; the X and Y
  // forms leave the other axes free. Scale is the local scale.
  static Tween Move(Transform* t, Vector3 to, float seconds);
  static Tween MoveLocal(Transform* t, Vector3 to, float seconds);
  static Tween MoveX(Transform* t, float to, float seconds);
  static Tween MoveY(Transform* t, float to, float seconds);
  static Tween MoveLocalX(Transform* t, float to, float seconds);
  static Tween MoveLocalY(Transform* t, float to, float seconds);
  static Tween Scale(Transform* t, Vector3 to, float seconds);
  static Tween Scale(Transform* t, float to, float seconds);  // x, y and z alike
  // z rotation in degrees: world, local, and a turn added to the local rotation.
  static Tween Rotate(Transform* t, float toDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
  static Tween RotateLocal(Transform* t, float toDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
  static Tween RotateBy(Transform* t, float byDegrees, float seconds);

  // Sprites: opacity only, or the whole tint.
  static Tween Fade(SpriteRenderer* s, float toAlpha, float seconds);
  static Tween Tint(SpriteRenderer* s, Color to, float seconds);

  // From a fixed start to an end, handing every value to `setter`.
  template <class T>
  static Tween Value(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> setter,
                     Handle<Object> target = {});
  // From whatever `getter` says when the tween starts (after its delay) to `to`. This
  // is how other parts of the engine tween their own properties (opacity groups...).
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T to, float seconds,
                  Handle<Object> target = {});

  // Calls `f` after `seconds` (game time, or real time).
  static Tween DelayedCall(float seconds, std::function<void()> f, bool realTime = false);

  // Every top-level tween on `target` (the handle given to the tween or SetTarget).
  static int KillAll(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int ActiveCount();  // top-level tweens and sequences still running

 private:
  friend class TweenManager;
};

class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  // Append: after everything so far. Join: alongside the last appended or inserted
  // tween. Insert: at a time from the sequence's start. A tween given to a sequence
  // belongs to it from then on (its own time mode is the sequence's).
  Sequence& Append(const TweenRef& t);
  Sequence& Join(const TweenRef& t);
  Sequence& Insert(float atSeconds, const TweenRef& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(float atSeconds, std::function<void()> f);

 private:
  friend class TweenManager;
};

namespace detail {
// Values of any tweenable type travel as up to four floats.
template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
  static constexpr int kCount = 1;
  static void Pack(float v, float* o) { o[0] = v; }
  static float Unpack(const float* i) { return i[0]; }
};
template <>
struct TweenValueTraits<Vector2> {
  static constexpr int kCount = 2;
  static void Pack(Vector2 v, float* o) { o[0] = v.x; o[1] = v.y; }
  static Vector2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValueTraits<Vector3> {
  static constexpr int kCount = 3;
  static void Pack(Vector3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
  static Vector3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenValueTraits<Color> {
  static constexpr int kCount = 4;
  static void Pack(Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
  static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

Tween MakeCustomTween(int count, const float* from, const float* to, float seconds,
                      std::function<void(float*)> get, std::function<void(const float*)> set,
                      Handle<Object> target);
}  // namespace detail

template <class T>
Tween Tween::Value(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> setter,
                   Handle<Object> target) {
  using Tr = detail::TweenValueTraits<T>;
  float a[4] = {}, b[4] = {};
  Tr::Pack(from, a);
  Tr::Pack(to, b);
  std::function<void(const float*)> set;
  if (setter) set = [s = std::move(setter)](const float* v) { s(Tr::Unpack(v)); };
  return detail::MakeCustomTween(Tr::kCount, a, b, seconds, nullptr, std::move(set), std::move(target));
}

template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T to, float seconds,
                Handle<Object> target) {
  using Tr = detail::TweenValueTraits<T>;
  float b[4] = {};
  Tr::Pack(to, b);
  std::function<void(float*)> get;
  if (getter) get = [g = std::move(getter)](float* out) { Tr::Pack(g(), out); };
  std::function<void(const float*)> set;
  if (setter) set = [s = std::move(setter)](const float* v) { s(Tr::Unpack(v)); };
  return detail::MakeCustomTween(Tr::kCount, nullptr, b, seconds, std::move(get), std::move(set), std::move(target));
}

}  // namespace platform
