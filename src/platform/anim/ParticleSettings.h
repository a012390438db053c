#pragma once
// What a particle emitter does: when it emits, how each particle starts, how it
// changes over its life, and how it is drawn. Plain data with defaults, built in
// code or read from JSON under assets/particles/ (format in docs/notes/anim.md).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SpriteRenderer.h"

namespace platform {

// A value drawn uniformly from [min, max] for each particle.
struct ParticleRange {
  float min = 0;
  float max = 0;
  float Draw() const;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

template <class T>
struct ParticleKey {
  float t = 0;  // share of the particle's life, 0..1
  T value{};
};

struct ParticleSettings {
  // Emission.
  float duration = 1;          // seconds of one emission cycle
  bool loop = false;           // start the cycle again until Stop
  bool playOnEnable = true;    // every activation starts afresh (pooled effects replay)
  float startDelay = 0;        // seconds before the first cycle
  float rate = 0;              // particles per second while the cycle runs
  std::vector<ParticleBurst> bursts;  // sorted by time
  int maxParticles = 100;      // live at once; emission beyond is dropped

  // Each particle at birth.
  ParticleRange lifetime{1, 1};
  ParticleRange speed{1, 1};
  float angle = 90;            // direction in degrees (0 right, 90 up), turned with the emitter
  float spread = 0;            // full width of the cone in degrees; 360 all round
  float radius = 0;            // born anywhere inside this circle around the emitter
  ParticleRange size{0.1f, 0.1f};
  ParticleRange rotation{0, 0};         // degrees
  ParticleRange angularVelocity{0, 0};  // degrees per second
  Color color{1, 1, 1, 1};     // birth tint; with a second colour, somewhere between the two
  std::optional<Color> color2;

  // Over its life.
  Vector2 gravity{0, 0};       // world units per second squared
  float drag = 0;              // share of the speed lost per second
  std::vector<ParticleKey<float>> sizeOverLife;   // times the birth size; none: 1
  std::vector<ParticleKey<Color>> colorOverLife;  // times the birth tint; none: white

  // Drawing and time.
  std::string sprite;          // resource path; empty draws a plain dot
  int sortingLayer = SortingLayers::Effects;
  int sortingOrder = 0;
  bool worldSpace = true;      // particles stay where they were born when the emitter moves
  bool unscaledTime = false;   // real time: runs while the game is paused

  float SizeAt(float t) const;
  Color ColorAt(float t) const;

  // Null, with the reason in `error`, when the text breaks a rule of the format;
  // the message names `file`.
  static std::shared_ptr<const ParticleSettings> Parse(std::string_view json, std::string* error,
                                                       std::string_view file = "particle settings");
  // "particles/sparks" reads assets/particles/sparks.json once; a missing or bad file
  // writes one log line naming the file and the problem, and stays null.
  static std::shared_ptr<const ParticleSettings> Load(std::string_view resourcePath);
  static void ClearCache();
};

}  // namespace platform
