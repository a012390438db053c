/*
 * Registers builders that turn an empty game object into an arrow, a throw, a drag marker, a fire
 * strip or a bursting shell. A builder runs when a copy is made: it adds the picture and the
 * behaviour component, then fills in damage, reach, target mask, sounds and the effect to spawn.
 * Templates refer to one another by path through Templates::Find, so the effect templates have to
 * be registered before copies are built. Look and tuning are set here; movement, hits and damage
 * are left to the components.
 */
#include "content/ArsenalTemplates.h"

#include <string>

#include "arsenal/ArrowProjectile.h"
#include "arsenal/FlameBottle.h"
#include "arsenal/FlameFireZone.h"
#include "arsenal/Grenade.h"
#include "content/BattleArt.h"
#include "content/BattleField.h"
#include "content/EffectTemplates.h"
#include "content/SkinData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"

namespace game::Arsenal {

using platform::Color;
using platform::GameObject;
using platform::Templates;

namespace {

// Returns the renderer so a caller can go on to tint it in the same statement, as the two drag
// markers do. Within the Effects layer the callers here use order 3 for fire, 10 for arrows, 12
// for throws and 30 for markers.
platform::SpriteRenderer* Sprite(GameObject& go, const char* path, platform::Vector2 size, int layer, int order) {
  auto* s = go.AddComponent<platform::SpriteRenderer>();
  s->sprite = path;
  s->size = size;
  s->sortingLayer = layer;
  s->sortingOrder = order;
  return s;
}

// A short glowing trail behind a missile, so a fast arrow reads as a streak.
void Trail(GameObject& go, Color color, float size) {
  // At 40 particles a second living at most 0.2 seconds, about 8 are alive at once, well under the
  // cap of 24. They drift no more than 0.3 * 0.2 = 0.06 units in that time.
  platform::ParticleSettings s;
  s.duration = 1;
  s.loop = true;
  s.rate = 40;
  s.maxParticles = 24;
  s.lifetime = {0.12f, 0.2f};
  s.speed = {0, 0.3f};
  s.spread = 360;
  s.size = {size * 0.6f, size};
  s.color = color;
  // A particle shrinks to a tenth while it fades out: one born at 0.09 ends at 0.009. The colour
  // keys are all white, so only the alpha changes between them.
  s.sizeOverLife = {{0, 1}, {1, 0.1f}};
  s.colorOverLife = {{0, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
  s.sortingOrder = 1;
  GameObject* trail = GameObject::Create("Trail", go.transform());
  // The arrow's picture is 1 unit long and centred, so -0.25 lies halfway between its middle and
  // its tail. Being a child, the trail turns with the arrow.
  trail->transform()->SetLocalPosition({0, -0.25f, 0});
  trail->AddComponent<platform::ParticleEmitter>(s);
}

// `sprite` null: the chosen quill skin's arrow, looked up as each copy is made
// (a battle's pool is filled when the battle starts).
void RegisterArrow(const char* path, const char* sprite, Color trail, const char* hitSound) {
  // The lambda keeps the bare `sprite` and `hitSound` pointers and uses them long after this call
  // returns. That works because the callers pass string constants; text from a temporary string
  // would be gone by then.
  Templates::Register(path, [sprite, trail, hitSound](GameObject& go) {
    go.layer = BattleField::kPlayerBulletLayer;
    Sprite(go, sprite ? sprite : SkinData::ArrowPicture().c_str(), {0.25f, 1.0f}, platform::SortingLayers::Effects,
           10);
    Trail(go, trail, 0.09f);
    auto* a = go.AddComponent<ArrowProjectile>();
    a->LayerCollision = BattleField::kEnemyMask;
    a->DestroyEffect = Templates::Find(Effects::kArrowHit);
    a->timeToLive = 2.5f;
    a->soundHitEnemy = platform::AudioClip::Load(hitSound);
    a->soundHitEnemyVolume = 0.4f;
    a->soundHitNothing = platform::AudioClip::Load(Art::kSoundArrowMiss);
  });
}

}  // namespace

void RegisterArsenalTemplates() {
  // These rows set only picture, trail tint and hit sound. What a freezing or poison hit does to
  // an enemy comes from the WeaponEffect record, not from the template.
  RegisterArrow(kNormalArrow, nullptr, Color::Hex(0xfff1c4), Art::kSoundArrowHit);
  RegisterArrow(kFreezeArrow, Art::kArrowFreeze, Color::Hex(0x9be8ff), Art::kSoundArrowFreeze);
  RegisterArrow(kLightningArrow, Art::kArrowLightning, Color::Hex(0xfff35a), Art::kSoundArrowLightning);
  RegisterArrow(kPoisonArrow, Art::kArrowPoison, Color::Hex(0x8cff5a), Art::kSoundArrowPoison);

  Templates::Register(kFireZone, [](GameObject& go) {
    auto* fire = go.AddComponent<FlameFireZone>();
    // The 10 by 1.5 box is written three times: here, for the fire picture below and for the flame
    // marker. Change them together, or the player sees a different area from the one that burns.
    fire->boxZone = {10, 1.5f};
    fire->targetAsLayer = BattleField::kEnemyMask;
    // The zone takes whole damage, so the cast would drop a fraction: 18 stays 18, but a tuned
    // 18.7 would also burn for 18.
    fire->damage = static_cast<int>(kFlameDamagePerTick);
    fire->timeToWork = kFlameSeconds;
    // The burning box drawn over its whole size, with flames rising every two units.
    Sprite(go, "sprites/fx/fire_1", {10, 1.5f}, platform::SortingLayers::Effects, 3);
    go.AddComponent<platform::Animator>(Art::kFireAnimator);
    // Places flames at x = -4, -2, 0, 2 and 4, so the outer ones stand 1 unit inside the ends of
    // the 10-unit box.
    for (int i = 0; i < 5; ++i) {
      GameObject* flames = GameObject::Create("Flames" + std::to_string(i), go.transform());
      flames->transform()->SetLocalPosition({-4 + 2.0f * static_cast<float>(i), 0, 0});
      flames->AddComponent<platform::ParticleEmitter>("particles/fire");
    }
  });

  // Their clips are found once, here, for every copy.
  const platform::AudioClipRef explosion = platform::AudioClip::Load(Art::kSoundExplosion);
  const platform::AudioClipRef burst = platform::AudioClip::Load(Art::kSoundFlame);
  const platform::AudioClipRef shell = platform::AudioClip::Load(Art::kSoundShell);
  // Clips are captured by value because the builder outlives the local variables of this function.
  Templates::Register(kGrenade, [explosion](GameObject& go) {
    Sprite(go, Art::kGrenade, {0.55f, 0.55f}, platform::SortingLayers::Effects, 12);
    auto* g = go.AddComponent<Grenade>();
    g->damage = kGrenadeDamage;
    g->radius = kGrenadeRadius;
    g->targetLayer = BattleField::kEnemyMask;
    g->sound = explosion;
    g->blowFX = Templates::Find(Effects::kBlast);
    g->moveSpeed = 16;
  });
  Templates::Register(kFlameBottle, [burst](GameObject& go) {
    Sprite(go, Art::kFlameBottle, {0.38f, 0.6f}, platform::SortingLayers::Effects, 12);
    auto* b = go.AddComponent<FlameBottle>();
    b->damage = kFlameDamagePerTick;
    b->timeToLive = kFlameSeconds;
    b->sound = burst;
    // The bottle carries the same tick damage and duration as the zone it breaks into; both read
    // the constants in the header.
    b->flameZone = Templates::Find(kFireZone);
    b->moveSpeed = 16;
  });
  Templates::Register(kGrenadeLocator, [](GameObject& go) {
    // The marker is as wide as the blast, 2 * 2.2 = 4.4 units, so retuning kGrenadeRadius resizes
    // both.
    Sprite(go, Art::kGrenadeLocator, {kGrenadeRadius * 2, kGrenadeRadius * 2}, platform::SortingLayers::Effects, 30)
        ->color = Color(1, 1, 1, 0.85f);
  });
  Templates::Register(kFlameLocator, [](GameObject& go) {
    Sprite(go, Art::kFlameLocator, {10, 1.5f}, platform::SortingLayers::Effects, 30)->color = Color(1, 1, 1, 0.85f);
  });

  // Shells burst where their bullet ends: the bomber's against the wall, the
  // bombardier soldier's against enemies.
  Templates::Register(kEnemyShell, [shell](GameObject& go) {
    auto* g = go.AddComponent<Grenade>();
    g->damage = 20;
    g->radius = 1.2f;
    // The mask decides whom a shell hurts: this one and the soldier's share the Grenade class and
    // the damage of 20, but look for opposite sides.
    g->targetLayer = BattleField::kFortressMask;
    g->sound = shell;
    g->blowFX = Templates::Find(Effects::kExplosion);
  });
  Templates::Register(kSoldierShell, [shell](GameObject& go) {
    auto* g = go.AddComponent<Grenade>();
    g->damage = 20;
    g->radius = 1.1f;
    g->targetLayer = BattleField::kEnemyMask;
    g->sound = shell;
    g->blowFX = Templates::Find(Effects::kExplosion);
  });
  // A spent grenade or shell is parked and thrown again as new: a long battle
  // bursts shells all the time.
  for (const char* kept : {kGrenade, kEnemyShell, kSoldierShell}) Templates::KeepForReuse(kept);
}

}  // namespace game::Arsenal
