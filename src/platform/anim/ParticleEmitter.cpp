#include "platform/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/DetMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
constexpr double kEps = 1e-6;
constexpr int kMaxCyclesPerStep = 8;  // a long hitch on a short looping cycle catches up this far at most

const std::shared_ptr<const ParticleSettings>& Defaults() {
  static const auto defaults = std::make_shared<const ParticleSettings>();
  return defaults;
}

Vector2 Direction(float degrees) {
  float r = degrees * kDeg2Rad;
  return {DetMath::Cos(r), DetMath::Sin(r)};
}
}  // namespace

ParticleEmitter::ParticleEmitter() : settings_(Defaults()) {}

ParticleEmitter::ParticleEmitter(std::string_view settingsPath) : settings_(Defaults()) { LoadSettings(settingsPath); }

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings) : settings_(Defaults()) { SetSettings(settings); }

ParticleEmitter::~ParticleEmitter() = default;

bool ParticleEmitter::LoadSettings(std::string_view resourcePath) {
  auto loaded = ParticleSettings::Load(resourcePath);
  if (!loaded) {
    // The load logged the reason; an inert emitter draws nothing rather than a wrong effect.
    Stop(true);
    inert_ = true;
    return false;
  }
  SetSettings(std::move(loaded));
  return true;
}

void ParticleEmitter::SetSettings(const ParticleSettings& settings) {
  SetSettings(std::make_shared<const ParticleSettings>(settings));
}

void ParticleEmitter::SetSettings(std::shared_ptr<const ParticleSettings> settings) {
  settings_ = settings ? std::move(settings) : Defaults();
  inert_ = false;
  // The whole budget at once, so emitting never allocates during play.
  const int cap = std::clamp(settings_->maxParticles, 0, 10000);
  if (particles_.size() > static_cast<size_t>(cap)) particles_.resize(static_cast<size_t>(cap));
  particles_.reserve(static_cast<size_t>(cap));
}

void ParticleEmitter::OnEnable() {
  AnimationSystem::Get().Add(this);
  if (settings_->playOnEnable && !inert_) {
    Clear();
    playing_ = false;
    Play();
  }
}

void ParticleEmitter::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
  Stop(true);  // a switched-off effect is gone; the next activation starts it afresh
}

bool ParticleEmitter::Renew() {
  if (settings_.get() != builtSettings_) return false;  // given other settings in play
  Stop(true);
  cycleTime_ = cycleStart_ = carry_ = 0;
  nextBurst_ = 0;
  playFrame_ = -1;
  return true;
}

void ParticleEmitter::Play() {
  if (inert_ || playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  cycleStart_ = 0;
  carry_ = 0;
  nextBurst_ = 0;
  playFrame_ = Time::frameCount();
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  if (inert_ || count <= 0) return;
  Spawn(count, 0);
}

bool ParticleEmitter::IsAlive(bool withChildren) const {
  if (isActiveAndEnabled() && (playing_ || !particles_.empty())) return true;
  if (!gameObject()->activeInHierarchy()) return false;
  return AliveOn(gameObject()) || (withChildren && AliveBelow(transform()));
}

bool ParticleEmitter::AnyAlive(const GameObject* root) {
  return root && root->activeInHierarchy() && (AliveOn(root) || AliveBelow(root->transform()));
}

// Any emitter on this object, this one included, still emitting or with particles left.
bool ParticleEmitter::AliveOn(const GameObject* go) {
  for (const auto& c : go->components()) {
    if (!c->alive()) continue;
    if (auto* e = dynamic_cast<const ParticleEmitter*>(c.get()))
      if (e->isActiveAndEnabled() && (e->playing_ || !e->particles_.empty())) return true;
  }
  return false;
}

bool ParticleEmitter::AliveBelow(const Transform* t) {
  for (const Transform* child : t->children()) {
    const GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) continue;
    if (AliveOn(go) || AliveBelow(child)) return true;
  }
  return false;
}

void ParticleEmitter::Advance(float dt) {
  if (!isActiveAndEnabled()) return;
  double step = dt > 0 ? dt : 0;
  if (playFrame_ == Time::frameCount()) step = 0;  // the cycle's clock starts with the frame after Play
  Simulate(static_cast<float>(step));
  if (playing_) EmitStep(step);
}

void ParticleEmitter::Integrate(Particle& p, float dt) const {
  const ParticleSettings& s = *settings_;
  p.age += dt;
  p.velocity += s.gravity * dt;
  if (s.drag > 0) p.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
  if (s.worldSpace)
    p.position += p.velocity * dt;
  else
    p.local += p.velocity * dt;
  p.rotation += p.angularVelocity * dt;
}

// One pass: each particle ages, goes if its life is over (the rest keep their
// order) and takes its size, tint and place for this frame.
void ParticleEmitter::Simulate(float dt) {
  if (particles_.empty()) return;
  const ParticleSettings& s = *settings_;
  const bool local = !s.worldSpace;
  const Affine2 toWorld = local ? transform()->LocalToWorld() : Affine2{};
  // The step's pull and drag are the same for every particle: the same products
  // Integrate makes, made once.
  const bool moving = dt > 0;
  const Vector2 pull = s.gravity * dt;
  const bool drag = s.drag > 0;
  const float keep = drag ? std::max(0.0f, 1.0f - s.drag * dt) : 1.0f;
  Particle* const all = particles_.data();
  const size_t count = particles_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Particle& p = all[i];
    if (moving) {
      p.age += dt;
      p.velocity += pull;
      if (drag) p.velocity *= keep;
      if (local)
        p.local += p.velocity * dt;
      else
        p.position += p.velocity * dt;
      p.rotation += p.angularVelocity * dt;
    }
    if (!(p.age < p.lifetime)) continue;
    const float t = p.age / p.lifetime;
    p.size = p.startSize * s.SizeAt(t);
    p.color = p.startColor * s.ColorAt(t);
    if (local) p.position = toWorld.Apply(p.local);
    if (kept != i) all[kept] = p;
    ++kept;
  }
  particles_.resize(kept);
}

// Bursts whose time the cycle has reached, and the rate's share of the step;
// a looping emitter starts its next cycle where the last one ended.
void ParticleEmitter::EmitStep(double dt) {
  const ParticleSettings& s = *settings_;
  const double length = std::max(static_cast<double>(s.duration), 1e-3);
  const double before = cycleTime_ - s.startDelay;
  cycleTime_ += dt;
  const double now = cycleTime_ - s.startDelay;
  if (now < 0) return;
  double from = std::max(0.0, before);
  for (int cycles = 0;; ++cycles) {
    const double local = now - cycleStart_;  // where this step ends, in the cycle's time
    const double end = std::min(local, length);
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= end + kEps) {
      Spawn(s.bursts[nextBurst_].count, std::max(0.0, local - s.bursts[nextBurst_].time));
      ++nextBurst_;
    }
    if (s.rate > 0) {
      const double start = std::max(0.0, from - cycleStart_);
      if (end > start) {
        // The k-th particle owed falls due when the running count passes k.
        const double owed = carry_ + s.rate * (end - start);
        const int n = static_cast<int>(std::min(std::floor(owed + kEps), double{std::numeric_limits<int>::max()}));
        // Births stop once the emitter is full: the rest would be dropped.
        for (int k = 1; k <= n && static_cast<int>(particles_.size()) < s.maxParticles; ++k) {
          const double due = start + (k - carry_) / s.rate;
          Spawn(1, std::max(0.0, local - due));
        }
        carry_ = std::max(0.0, owed - n);
      }
    }
    if (local + kEps < length) break;
    if (!s.loop) {
      playing_ = false;
      break;
    }
    cycleStart_ += length;
    from = cycleStart_;
    nextBurst_ = 0;
    if (cycles >= kMaxCyclesPerStep) {
      cycleStart_ = now - std::fmod(now, length);
      from = cycleStart_;
    }
  }
}

void ParticleEmitter::Spawn(int count, double age) {
  const ParticleSettings& s = *settings_;
  const int room = std::clamp(s.maxParticles, 0, 10000) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform* t = transform();
  const Vector2 origin = t->position();
  const float turn = t->eulerZ();
  const float scale = std::fabs(t->lossyScale().x);
  // The emitter's own axes, the same for every particle of this birth.
  const Vector2 alongTurn = s.worldSpace ? Direction(turn) : Vector2{};
  const Vector2 acrossTurn = s.worldSpace ? Direction(turn + 90) : Vector2{};
  for (int i = 0; i < count; ++i) {
    // Draws in a fixed order, so a seed replays the same effect.
    Particle p;
    p.lifetime = s.lifetime.Draw();
    const float speed = s.speed.Draw();
    const float jitter = s.spread > 0 ? Random::Range(-s.spread * 0.5f, s.spread * 0.5f) : 0.0f;
    Vector2 offset;
    if (s.radius > 0) {
      const float r = s.radius * std::sqrt(Random::Value());
      offset = Direction(Random::Range(0.0f, 360.0f)) * r;
    }
    p.startSize = s.size.Draw() * scale;
    p.rotation = s.rotation.Draw();
    p.angularVelocity = s.angularVelocity.Draw();
    p.startColor = s.color;
    if (s.color2) {
      const float u = Random::Value();
      const Color& b = *s.color2;
      p.startColor = {s.color.r + (b.r - s.color.r) * u, s.color.g + (b.g - s.color.g) * u,
                      s.color.b + (b.b - s.color.b) * u, s.color.a + (b.a - s.color.a) * u};
    }
    if (s.worldSpace) {
      // Born where the emitter is now, then on their own: shape and speed follow its turn and scale.
      const Vector2 o = alongTurn * offset.x + acrossTurn * offset.y;
      p.position = origin + o * scale;
      p.velocity = Direction(s.angle + turn + jitter) * (speed * scale);
      p.rotation += turn;
    } else {
      // Kept in the emitter's own space; drawing maps them through its transform.
      p.local = offset;
      p.velocity = Direction(s.angle + jitter) * speed;
      p.position = t->TransformPoint(offset);
    }
    if (!(p.lifetime > 0)) continue;  // would be gone before it is drawn
    if (age > 0) {
      if (age >= p.lifetime) continue;  // born and gone inside one long step
      Integrate(p, static_cast<float>(age));
      if (!s.worldSpace) p.position = t->TransformPoint(p.local);
    }
    const float life = p.age / p.lifetime;
    p.size = p.startSize * s.SizeAt(life);
    p.color = p.startColor * s.ColorAt(life);
    particles_.push_back(p);
  }
}

}  // namespace platform
