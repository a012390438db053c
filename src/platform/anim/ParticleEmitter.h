#pragma once
// A small 2D particle emitter: bursts and a steady rate over a cycle, particles
// that fly, fall, spin, grow or shrink and change colour over their life. Enough
// for sparks, blood, smoke, explosions, frost and poison clouds. The renderer reads
// the live particles (a flat array, so it can draw them in one batch) and the
// settings' sprite and sorting. Draws come from platform::Random, so a seed
// replays the same effects.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/ParticleSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Transform;

struct Particle {
  Vector2 position;      // world position, ready to draw
  Vector2 velocity;      // units per second, in the space the emitter simulates in
  Vector2 local;         // position relative to the emitter when it simulates locally
  float rotation = 0;    // degrees
  float angularVelocity = 0;
  float size = 0;        // world units, now
  float startSize = 0;
  Color color;           // tint now
  Color startColor;
  float age = 0;
  float lifetime = 1;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter();
  // Settings from a resource path ("particles/sparks"); a bad file leaves the emitter inert.
  explicit ParticleEmitter(std::string_view settingsPath);
  explicit ParticleEmitter(const ParticleSettings& settings);
  ~ParticleEmitter() override;

  bool LoadSettings(std::string_view resourcePath);  // false (logged) when the file is missing or bad
  void SetSettings(const ParticleSettings& settings);
  void SetSettings(std::shared_ptr<const ParticleSettings> settings);
  const ParticleSettings& settings() const { return *settings_; }

  // Starts a cycle (nothing when already emitting). Stop ends emission; the live
  // particles play out unless `clear`. Emit adds `count` particles at once.
  void Play();
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  // Emitting or with particles left, here or (withChildren) on any emitter of the
  // children; an emitter switched off is not alive.
  bool IsAlive(bool withChildren = true) const;
  // The same for a whole effect, whether or not its root object has an emitter itself.
  static bool AnyAlive(const GameObject* root);

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // One step of `dt` seconds (the system passes game or real time by the settings).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A kept object's emitter: stopped and empty, as a new one.
  void OnBuilt() override { builtSettings_ = settings_.get(); }
  bool Renew() override;

 private:
  friend class AnimationSystem;
  int systemSlot_ = -1;  // where it stands in the animation system's list, -1 when not there
  void Simulate(float dt);
  void EmitStep(double dt);
  // Born `age` seconds ago (bursts and the rate place each particle at its own moment
  // inside the step, so an effect looks the same at any frame rate).
  void Spawn(int count, double age);
  void Integrate(Particle& p, float dt) const;
  static bool AliveOn(const GameObject* go);
  static bool AliveBelow(const Transform* t);

  std::shared_ptr<const ParticleSettings> settings_;
  bool inert_ = false;  // its settings file did not load
  std::vector<Particle> particles_;
  bool playing_ = false;
  double cycleTime_ = 0;   // since Play, delay included
  double cycleStart_ = 0;  // where the current cycle began, delay excluded
  double carry_ = 0;       // part of a particle owed by the rate
  size_t nextBurst_ = 0;
  long playFrame_ = -1;
  const ParticleSettings* builtSettings_ = nullptr;
};

}  // namespace platform
