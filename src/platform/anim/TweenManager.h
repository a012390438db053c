#pragma once
// The pool and clock of every tween and sequence. Owned by the AnimationSystem;
// game code uses the handles of Tween.h. Cores are reused, so a game that keeps
// making the same tweens stops allocating once the pool has grown.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"

namespace platform {

namespace detail {

enum class TweenKind : uint8_t {
  Position, LocalPosition, Scale, Rotation, LocalRotation, SpriteAlpha, SpriteColor, Custom, Sequence
};

inline constexpr uint32_t kNoTween = 0xffffffffu;

struct SequenceItem {
  double start = 0;
  double length = 0;         // the child's whole length (delay and laps), infinity when endless
  uint32_t child = kNoTween; // kNoTween: a callback
  std::function<void()> callback;
  double lastTime = -1;      // the child's time at the last visit; -1: not reached yet
  bool done = false;         // completed (or called) on this lap
};

struct TweenCore {
  uint32_t generation = 1;
  uint32_t self = 0;  // its index in the pool
  bool inUse = false;
  bool killed = false;
  TweenKind kind = TweenKind::Custom;
  uint8_t count = 1;      // floats in the value
  uint8_t axes = 0b111;   // position axes a move writes
  bool relative = false;  // RotateBy: `end` is added to the start
  RotateMode rotateMode = RotateMode::Shortest;
  bool hasFrom = false;   // Value tweens start from a fixed value
  bool started = false;   // start value read
  bool hasTarget = false;
  Handle<Object> target;
  Transform* transform = nullptr;   // read only while the target lives
  SpriteRenderer* sprite = nullptr;
  float from[4] = {}, to[4] = {}, end[4] = {};
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  double elapsed = 0;  // delay included
  long createdFrame = 0;
  uint32_t parent = kNoTween;
  std::function<void()> onUpdate, onComplete;
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  // Sequences.
  std::vector<SequenceItem> items;
  double length = 0;     // one lap
  double lastStart = 0;  // where Join puts the next tween
  long lap = 0;
  double local = 0;      // time inside the lap at the last visit
  bool warned = false;
};

}  // namespace detail

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // One frame: `scaled` and `real` seconds; each tween takes the one it runs on.
  void Update(float scaled, float real);

  // Creation, used by the Tween factories.
  detail::TweenCore& Create(detail::TweenKind kind, float seconds, TweenRef& handle);
  detail::TweenCore* Get(const TweenRef& t);  // live (not killed) or null
  detail::TweenCore* Get(uint32_t index) { return pool_[index].get(); }

  void Kill(const TweenRef& t, bool complete);
  int KillAll(const Object* target, bool complete);
  int KillAll(bool complete);
  int ActiveCount() const;
  double Duration(const detail::TweenCore& c, bool includeLoops) const;
  double FullLength(const detail::TweenCore& c) const;

  // Sequence building; false (with a warning) when the sequence can no longer change.
  bool Editable(detail::TweenCore& seq);
  void Add(detail::TweenCore& seq, double at, const TweenRef& child, bool moveCursor);
  void AddCallback(detail::TweenCore& seq, double at, std::function<void()> f);

  size_t poolSize() const { return pool_.size(); }

 private:
  void Goto(detail::TweenCore& c, double t);
  void GotoTweener(detail::TweenCore& c, double t);
  void GotoSequence(detail::TweenCore& c, double t);
  void GotoItems(detail::TweenCore& seq, double local);
  void Begin(detail::TweenCore& c);
  void Read(const detail::TweenCore& c, float* out) const;
  void Write(detail::TweenCore& c, const float* v);
  bool TargetsAlive(const detail::TweenCore& c) const;
  void Complete(detail::TweenCore& c);
  void ResetLap(detail::TweenCore& seq);
  void Warn(detail::TweenCore& c, const char* message);
  void MarkKilled(detail::TweenCore& c);
  void Release(uint32_t index);
  void Collect();

  std::vector<std::unique_ptr<detail::TweenCore>> pool_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // top-level tweens in creation order
  std::vector<uint32_t> dead_;    // killed, freed once no callback is running
  int busy_ = 0;
  bool activeDirty_ = false;  // active_ holds killed or nested entries
};

}  // namespace platform
