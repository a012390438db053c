/*
 * Moves every running tween and sequence forward once per frame and keeps their cores in a reused
 * pool. Update steps each top-level entry's clock and hands the time to Goto, which either
 * computes and writes one value or, for a sequence, works out its lap and sends each child its own
 * time through Goto again. User callbacks run in the middle of this and may create or kill tweens,
 * so killing only flags and queues a core while busy_ is raised. Collect frees the queue once
 * busy_ is back to zero, which keeps references to cores valid throughout a pass. A sequence must
 * be built before it starts, because playback walks its items by index.
 */
#include "platform/anim/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenCore;
using detail::TweenKind;

namespace {
constexpr double kEps = 1e-6;  // float frame times add up to a hair under the mark
constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs a stored callback from a local copy: the callback may replace or clear its
// own slot (OnUpdate inside OnUpdate) without pulling the code out from under itself.
void Call(std::function<void()>& slot) {
  // The slot stays empty while f runs, so a nested completion of the same tween finds no callback
  // and cannot run it twice. If f stored a new callback, that one is kept; otherwise f goes back.
  std::function<void()> f = std::move(slot);
  slot = nullptr;
  f();
  if (!slot) slot = std::move(f);
}

// Which lap time u falls in, and how far into it (0..1). Past the last lap: its end.
void Lap(double u, double pass, int loops, long& lap, double& frac) {
  // A zero-length pass would divide by zero, so it counts as already at the end of its last lap.
  if (!(pass > 0)) {
    lap = loops > 0 ? loops - 1 : 0;
    frac = 1;
    return;
  }
  // With a pass of 2 and 3 loops, u = 3 gives 1.5, so lap 1 and frac 0.5; u = 6 gives lap 3, which
  // is past the last, so it becomes lap 2 with frac 1. Endless loops (negative) are never capped.
  double laps = u / pass;
  lap = static_cast<long>(std::floor(laps));
  frac = laps - static_cast<double>(lap);
  if (loops > 0 && lap >= loops) {
    lap = loops - 1;
    frac = 1;
  }
}
}  // namespace

TweenManager::TweenManager() {
  pool_.reserve(64);
  active_.reserve(64);
  dead_.reserve(64);
}

TweenManager::~TweenManager() = default;

// Takes a freed core before growing the pool. The returned reference survives later growth because
// the pool stores pointers, not cores.
TweenCore& TweenManager::Create(TweenKind kind, float seconds, TweenRef& handle) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(pool_.size());
    pool_.push_back(std::make_unique<TweenCore>());
  }
  TweenCore& c = *pool_[index];
  // A fresh core, keeping the generation and the item list's storage.
  std::vector<SequenceItem> items = std::move(c.items);
  items.clear();
  const uint32_t generation = c.generation;
  c = TweenCore{};
  c.generation = generation;
  c.items = std::move(items);
  c.self = index;
  c.inUse = true;
  c.kind = kind;
  c.duration = seconds > 0 ? seconds : 0;  // NaN and negatives read as 0
  c.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad;
  // Update compares this with the current frame to give a new tween a zero step, so its first
  // visit shows the start rather than a frame's worth of motion.
  c.createdFrame = Time::frameCount();
  active_.push_back(index);
  handle.index_ = index;
  handle.generation_ = generation;
  return c;
}

TweenCore* TweenManager::Get(const TweenRef& t) {
  // Generation 0 marks an empty handle. A reused core has a higher generation than old handles to
  // it, so those resolve to null instead of to the new tween.
  if (t.generation_ == 0 || t.index_ >= pool_.size()) return nullptr;
  TweenCore& c = *pool_[t.index_];
  if (c.generation != t.generation_ || !c.inUse || c.killed) return nullptr;
  return &c;
}

double TweenManager::Duration(const TweenCore& c, bool includeLoops) const {
  double pass = c.kind == TweenKind::Sequence ? c.length : c.duration;
  if (!includeLoops) return pass;
  // An endless tween with a zero pass stays at length 0 rather than infinity, so it finishes at
  // once.
  if (c.loops < 0) return pass > 0 ? kInf : pass;
  return pass * c.loops;
}

double TweenManager::FullLength(const TweenCore& c) const { return c.delay + Duration(c, true); }

void TweenManager::Update(float scaled, float real) {
  ++busy_;
  const long frame = Time::frameCount();
  const size_t n = active_.size();  // tweens made by callbacks start next frame
  // Indexed rather than iterated, since a callback may append to active_ and move its storage.
  // Nothing is erased meanwhile, because Collect does nothing while busy_ is raised.
  for (size_t i = 0; i < n; ++i) {
    TweenCore& c = *pool_[active_[i]];
    // Children are skipped here because their sequence moves them; stepping them too would advance
    // them twice.
    if (!c.inUse || c.killed || c.parent != kNoTween) continue;
    if (!TargetsAlive(c)) {
      MarkKilled(c);  // its object is gone: no more writes, no callbacks
      continue;
    }
    double dt = c.createdFrame == frame ? 0.0 : static_cast<double>(c.realTime ? real : scaled);
    const double full = FullLength(c);
    double t = c.elapsed + dt;
    // Snapping to the exact end makes the last write land on the final value. An infinite length
    // is never reached, so endless tweens run until killed.
    if (t + kEps >= full) t = full;
    Goto(c, t);
    c.elapsed = t;
    // The write or a callback inside Goto may have killed this tween, after which no more of its
    // callbacks may run.
    if (c.killed) continue;
    if (t >= c.delay && c.onUpdate) {
      Call(c.onUpdate);
      if (c.killed) continue;
    }
    if (t >= full) {
      if (c.onComplete) Call(c.onComplete);
      MarkKilled(c);
    }
  }
  --busy_;
  Collect();
}

// One lost target anywhere in a sequence, however deeply nested, counts as losing the whole
// sequence.
bool TweenManager::TargetsAlive(const TweenCore& c) const {
  if (c.hasTarget && !c.target) return false;
  if (c.kind == TweenKind::Sequence)
    for (const SequenceItem& it : c.items)
      if (it.child != kNoTween && !TargetsAlive(*pool_[it.child])) return false;
  return true;
}

void TweenManager::Goto(TweenCore& c, double t) {
  if (c.kind == TweenKind::Sequence)
    GotoSequence(c, t);
  else
    GotoTweener(c, t);
}

void TweenManager::GotoTweener(TweenCore& c, double t) {
  if (t < c.delay) {
    if (c.started) Write(c, c.from);  // a sequence rewinding into the delay
    return;
  }
  // The start value is read when the delay ends, not at creation, so the tween picks up wherever
  // its target is by then.
  if (!c.started) Begin(c);
  long lap;
  double frac;
  Lap(t - c.delay, c.duration, c.loops, lap, frac);
  // Yoyo runs odd laps backwards. With a duration of 2, time 3.5 past the delay is lap 1 at 0.75,
  // so the ease is taken at 0.25.
  const bool forward = c.loopType == LoopType::Restart || lap % 2 == 0;
  const float p = EaseValue(c.ease, static_cast<float>(forward ? frac : 1 - frac));
  float v[4];
  for (int k = 0; k < c.count; ++k) v[k] = c.from[k] + (c.to[k] - c.from[k]) * p;
  Write(c, v);
}

void TweenManager::Begin(TweenCore& c) {
  c.started = true;
  // Read once per start: later laps and rewinds reuse the same from and to, so a relative tween
  // does not drift from lap to lap.
  if (!c.hasFrom) Read(c, c.from);
  for (int k = 0; k < c.count; ++k) c.to[k] = c.relative ? c.from[k] + c.end[k] : c.end[k];
  if ((c.kind == TweenKind::Rotation || c.kind == TweenKind::LocalRotation) && !c.relative &&
      c.rotateMode == RotateMode::Shortest)
    c.to[0] = c.from[0] + static_cast<float>(std::remainder(static_cast<double>(c.end[0]) - c.from[0], 360.0));
  if (c.kind == TweenKind::Position || c.kind == TweenKind::LocalPosition)
    for (int k = 0; k < 3; ++k)
      if (!(c.axes & (1u << k))) c.to[k] = c.from[k];
}

void TweenManager::Read(const TweenCore& c, float* out) const {
  if (c.hasTarget && !c.target) return;
  switch (c.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::Scale: {
      Vector3 v = c.kind == TweenKind::Position        ? c.transform->position()
                  : c.kind == TweenKind::LocalPosition ? c.transform->localPosition()
                                                       : c.transform->localScale();
      out[0] = v.x;
      out[1] = v.y;
      out[2] = v.z;
      break;
    }
    case TweenKind::Rotation: out[0] = c.transform->eulerZ(); break;
    case TweenKind::LocalRotation: out[0] = c.transform->localEulerZ(); break;
    case TweenKind::SpriteAlpha: out[0] = c.sprite->color.a; break;
    case TweenKind::SpriteColor:
      out[0] = c.sprite->color.r;
      out[1] = c.sprite->color.g;
      out[2] = c.sprite->color.b;
      out[3] = c.sprite->color.a;
      break;
    case TweenKind::Custom:
      if (c.get) c.get(out);
      break;
    case TweenKind::Sequence: break;
  }
}

void TweenManager::Write(TweenCore& c, const float* v) {
  if (c.hasTarget && !c.target) return;
  switch (c.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition: {
      const bool world = c.kind == TweenKind::Position;
      // Starts from the current position so the axes outside the mask keep what others put there;
      // two tweens can then drive x and y of one object.
      Vector3 p = world ? c.transform->position() : c.transform->localPosition();
      if (c.axes & 1u) p.x = v[0];
      if (c.axes & 2u) p.y = v[1];
      if (c.axes & 4u) p.z = v[2];
      if (world)
        c.transform->SetPosition(p);
      else
        c.transform->SetLocalPosition(p);
      break;
    }
    case TweenKind::Scale: c.transform->SetLocalScale({v[0], v[1], v[2]}); break;
    case TweenKind::Rotation: c.transform->SetEulerZ(v[0]); break;
    case TweenKind::LocalRotation: c.transform->SetLocalEulerZ(v[0]); break;
    case TweenKind::SpriteAlpha: c.sprite->color.a = v[0]; break;
    case TweenKind::SpriteColor: c.sprite->color = {v[0], v[1], v[2], v[3]}; break;
    case TweenKind::Custom:
      if (c.set) c.set(v);
      break;
    case TweenKind::Sequence: break;
  }
}

void TweenManager::GotoSequence(TweenCore& c, double t) {
  if (t < c.delay) {
    if (c.started) GotoItems(c, 0);
    return;
  }
  c.started = true;
  const double u = t - c.delay;
  const double length = c.length;
  long lap = 0;
  double local;
  if (!std::isfinite(length)) {
    // Such a lap cannot be turned into a fraction, so looping and easing are bypassed and time
    // passes straight through.
    local = u;  // an endless tween inside: one lap that never ends
  } else if (!(length > 0)) {
    local = 0;
  } else {
    double frac;
    Lap(u, length, c.loops, lap, frac);
    const bool forward = c.loopType == LoopType::Restart || lap % 2 == 0;
    local = static_cast<double>(EaseValue(c.ease, static_cast<float>(forward ? frac : 1 - frac))) * length;
  }
  // Without this step, items between the last visit and the end of the lap would be skipped. A
  // jump over several laps still plays a single turn.
  if (lap != c.lap) {
    // Finish the lap we were in, then start the next from its beginning (Restart)
    // or turn round where it ended (Yoyo).
    const bool wasForward = c.loopType == LoopType::Restart || c.lap % 2 == 0;
    GotoItems(c, wasForward ? length : 0);
    if (c.killed) return;
    if (c.loopType == LoopType::Restart) {
      GotoItems(c, 0);
      if (c.killed) return;
    }
    // Must follow the rewind: going back to 0 does not clear a callback placed at 0, which would
    // then stay silent on the next lap.
    ResetLap(c);
    c.lap = lap;
  }
  GotoItems(c, local);
}

// Clears only the done flags. The last visited times stay, since GotoItems needs them to tell
// direction and to skip unchanged children.
void TweenManager::ResetLap(TweenCore& seq) {
  for (SequenceItem& it : seq.items) {
    it.done = false;
    if (it.child != kNoTween) {
      TweenCore& ch = *pool_[it.child];
      if (ch.kind == TweenKind::Sequence) ResetLap(ch);
    }
  }
}

// Moves every item to the sequence's time `local`: in time order going forward,
// so a step that follows another starts from where that one ended; in reverse
// going back, so the earliest step writes last.
void TweenManager::GotoItems(TweenCore& seq, double local) {
  // Equal times count as forward, so the first visit at time 0 runs callbacks placed at 0.
  const bool forward = local >= seq.local;
  const size_t n = seq.items.size();
  for (size_t k = 0; k < n; ++k) {
    SequenceItem& it = seq.items[forward ? k : n - 1 - k];  // a started sequence never changes its items
    if (it.child == kNoTween) {
      if (forward) {
        if (!it.done && local + kEps >= it.start) {
          it.done = true;
          if (it.callback) Call(it.callback);
          if (seq.killed) return;
        }
      } else if (local + kEps < it.start) {
        it.done = false;
      }
      continue;
    }
    TweenCore& ch = *pool_[it.child];
    if (it.lastTime < 0 && local < it.start) continue;  // not reached yet: nothing to write
    // A child starting at 1 with length 2 gets time 1 when local is 2, and stays at 2 from local 3
    // onwards.
    const double ct = std::clamp(local - it.start, 0.0, it.length);
    // A finished child keeps the same time and is left alone, so it does not overwrite a later
    // step that moves the same target.
    if (ct == it.lastTime) continue;
    it.lastTime = ct;
    Goto(ch, ct);
    // Callbacks below may kill the whole sequence; each is followed by this check so no further
    // item moves.
    if (seq.killed) return;
    if (ct >= ch.delay && ch.onUpdate) {
      Call(ch.onUpdate);
      if (seq.killed) return;
    }
    if (forward) {
      if (!it.done && ct >= it.length) {
        it.done = true;
        if (ch.onComplete) Call(ch.onComplete);
        if (seq.killed) return;
      }
    } else if (ct < it.length) {
      it.done = false;
    }
  }
  seq.local = local;
}

// Jumps to the end and runs onComplete but not the tween's own onUpdate. It does not mark the
// tween killed; the callers do that next.
void TweenManager::Complete(TweenCore& c) {
  ++busy_;
  if (c.loops < 0) {
    // Endless: finish the lap it is in.
    const double pass = c.kind == TweenKind::Sequence ? c.length : c.duration;
    long lap = 0;
    if (pass > 0 && std::isfinite(pass))
      lap = static_cast<long>(std::floor(std::max(0.0, c.elapsed - c.delay) / pass));
    // Making the loop count finite gives the tween an end. With a pass of 2 and 5 seconds played,
    // it is in lap 2, so loops becomes 3 and the end is at 6.
    c.loops = static_cast<int>(std::min<long>(lap + 1, std::numeric_limits<int>::max()));
  }
  const double full = FullLength(c);
  // A sequence holding an endless child has no end to jump to, so it stays where it is and only
  // its callback runs.
  if (std::isfinite(full)) {
    Goto(c, full);
    c.elapsed = full;
  }
  if (!c.killed && c.onComplete) Call(c.onComplete);
  --busy_;
}

void TweenManager::Kill(const TweenRef& t, bool complete) {
  TweenCore* c = Get(t);
  if (!c) return;
  if (c->parent != kNoTween) {
    Warn(*c, "Tween: a tween inside a sequence stops with its sequence; kill the sequence");
    return;
  }
  if (complete && TargetsAlive(*c)) Complete(*c);
  MarkKilled(*c);
  Collect();
}

int TweenManager::KillAll(const Object* target, bool complete) {
  int n = 0;
  const size_t count = active_.size();  // not the tweens that completing ones start
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = *pool_[active_[i]];
    // Matches a tween's own target only, so a sequence is not stopped merely because one of its
    // children moves this object.
    if (!c.inUse || c.killed || c.parent != kNoTween || !c.hasTarget || c.target.get() != target) continue;
    if (complete && TargetsAlive(c)) Complete(c);
    MarkKilled(c);
    ++n;
  }
  Collect();
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  const size_t count = active_.size();  // not the tweens that completing ones start
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = *pool_[active_[i]];
    if (!c.inUse || c.killed || c.parent != kNoTween) continue;
    if (complete && TargetsAlive(c)) Complete(c);
    MarkKilled(c);
    ++n;
  }
  Collect();
  return n;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t i : active_) {
    const TweenCore& c = *pool_[i];
    if (c.inUse && !c.killed && c.parent == kNoTween) ++n;
  }
  return n;
}

void TweenManager::MarkKilled(TweenCore& c) {
  // Keeps an index from being queued twice.
  if (c.killed) return;
  c.killed = true;
  dead_.push_back(c.self);
  activeDirty_ = true;
}

void TweenManager::Release(uint32_t index) {
  TweenCore& c = *pool_[index];
  if (!c.inUse) return;
  c.inUse = false;
  // Children are freed along with their sequence, as they have no entry of their own in the active
  // list after joining.
  for (SequenceItem& it : c.items)
    if (it.child != kNoTween) Release(it.child);
  c.items.clear();
  c.onUpdate = nullptr;
  c.onComplete = nullptr;
  c.get = nullptr;
  c.set = nullptr;
  c.target.reset();
  // Outdates every handle to this core; 0 is skipped on wraparound because Get reads it as empty.
  if (++c.generation == 0) c.generation = 1;
  free_.push_back(index);
}

void TweenManager::Collect() {
  if (busy_ > 0 || !activeDirty_) return;
  // Released here, and the active list cleaned at once, so a freed index cannot
  // be handed out again while a stale entry still names it.
  for (uint32_t index : dead_) Release(index);
  dead_.clear();
  std::erase_if(active_, [this](uint32_t i) {
    const TweenCore& c = *pool_[i];
    return !c.inUse || c.killed || c.parent != kNoTween;
  });
  activeDirty_ = false;
}

void TweenManager::Warn(TweenCore& c, const char* message) {
  // Once per tween, so a call repeated every frame does not flood the log. Create clears the flag
  // on reuse.
  if (c.warned) return;
  c.warned = true;
  Log::Warning(message);
}

bool TweenManager::Editable(TweenCore& seq) {
  if (!seq.started && seq.elapsed <= 0 && seq.parent == kNoTween) return true;
  Warn(seq, "Sequence: a sequence that has started or sits inside another cannot change");
  return false;
}

void TweenManager::Add(TweenCore& seq, double at, const TweenRef& child, bool moveCursor) {
  if (!Editable(seq)) return;
  TweenCore* ch = Get(child);
  if (!ch) {
    Log::Warning("Sequence: the tween given has ended or was never made; nothing added");
    return;
  }
  // Editable has already refused a sequence with a parent, so seq cannot be sitting inside ch
  // either.
  for (const TweenCore* p = &seq; p; p = p->parent == kNoTween ? nullptr : pool_[p->parent].get())
    if (p == ch) {
      Log::Warning("Sequence: a sequence cannot contain itself");
      return;
    }
  if (ch->parent != kNoTween) {
    Log::Warning("Sequence: that tween already belongs to a sequence");
    return;
  }
  // From here the sequence drives the child's time. Clearing started makes it read its start value
  // when the sequence reaches it.
  ch->parent = seq.self;
  ch->elapsed = 0;
  ch->started = false;
  activeDirty_ = true;
  at = std::max(0.0, at);
  SequenceItem item;
  item.start = at;
  // Measured at this moment, with the child's delay and loops as they now stand; infinite for an
  // endless child.
  item.length = FullLength(*ch);
  item.child = ch->self;
  // Kept in time order (insertion order among equals): playing walks them in order.
  auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                              [](double a, const SequenceItem& it) { return a < it.start; });
  seq.items.insert(pos, std::move(item));
  // Overlapping steps extend the sequence only if they end later: at 1 with length 1.5, a sequence
  // of length 3 stays at 3.
  seq.length = std::max(seq.length, at + FullLength(*ch));
  if (moveCursor) seq.lastStart = at;
  Collect();
}

void TweenManager::AddCallback(TweenCore& seq, double at, std::function<void()> f) {
  if (!Editable(seq)) return;
  at = std::max(0.0, at);
  SequenceItem item;
  item.start = at;
  item.callback = std::move(f);
  auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                              [](double a, const SequenceItem& it) { return a < it.start; });
  seq.items.insert(pos, std::move(item));
  // A callback placed after the last tween stretches the sequence, so playback gets far enough to
  // reach it.
  seq.length = std::max(seq.length, at);
  seq.lastStart = at;
}

}  // namespace platform
