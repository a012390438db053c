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

  // Inline: every live particle asks both every frame.
  float SizeAt(float t) const {
    return Evaluate(sizeOverLife, t, 1.0f, [](float a, float b, float u) { return a + (b - a) * u; });
  }
  Color ColorAt(float t) const {
    return Evaluate(colorOverLife, t, Color::White(), [](Color a, Color b, float u) {
      return Color(a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u);
    });
  }

  // Null, with the reason in `error`, when the text breaks a rule of the format;
  // the message names `file`.
  static std::shared_ptr<const ParticleSettings> Parse(std::string_view json, std::string* error,
                                                       std::string_view file = "particle settings");
  // "particles/sparks" reads assets/particles/sparks.json once; a missing or bad file
  // writes one log line naming the file and the problem, and stays null.
  static std::shared_ptr<const ParticleSettings> Load(std::string_view resourcePath);
  static void ClearCache();

 private:
  // The keys around share-of-life `t`, mixed; the first or last key outside them, `none` without keys.
  template <class T, class Lerp>
  static T Evaluate(const std::vector<ParticleKey<T>>& keys, float t, T none, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return keys.front().value;
    if (t >= keys.back().t) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i)
      if (t < keys[i].t) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        float span = b.t - a.t;
        return lerp(a.value, b.value, span > 0 ? (t - a.t) / span : 1.0f);
      }
    return keys.back().value;
  }
};

}  // namespace platform
