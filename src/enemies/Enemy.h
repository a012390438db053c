#pragma once
// The base of every enemy: health, health bar, status effects (freeze,
// lightning, poison), the reaction to a hit, and death with its effects,
// sounds and coin drop. Every weapon hurts an enemy through TakeDamage.
//
// An enemy counts as alive for the spawner for as long as its object exists
// and is active, so an enemy leaves the battle by switching its object off.
#include <string_view>
#include <vector>

#include "common/ICanTakeDamage.h"
#include "common/WeaponEffect.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {

class HealthBarEnemyNew;

enum class ENEMYSTATE { IDLE = 0, ATTACK = 1, WALK = 2, HIT = 3, DEATH = 4 };
// FREEZE also stands for the short lightning stun.
enum class ENEMYEFFECT { NONE = 0, FREEZE = 1, POISON = 2, EXPLOSION = 3 };
enum class DIEBEHAVIOR { NORMAL = 0, DESTROY = 1, BLOWUP = 2 };

class Enemy : public platform::Component, public ICanTakeDamage {
 public:
  static constexpr const char* kHealthBarTemplate = "HealthBar";
  static constexpr float kLightningStun = 0.5f;  // a lightning hit stops the enemy this long, whatever the record says

  float walkSpeed = 3;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  int health = 100;
  const platform::Template* hitFX = nullptr;         // pooled, optional
  const platform::Template* disableFX = nullptr;     // pooled, optional: shown when the corpse goes
  platform::Handle<platform::Transform> spawnDisableFX;  // where disableFX goes; the enemy when unset
  const platform::Template* bloodPuddleFX = nullptr;  // pooled, optional
  std::vector<const platform::Template*> explosionFX;  // pooled, for a blow-up death
  platform::Vector2 randomHitPoint{0.2f, 0.2f};
  platform::Vector2 randomBloodPuddlePoint{0.5f, 0.25f};
  platform::Vector2 healthBarOffset{0, 1.5f};
  ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
  ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
  platform::Handle<platform::GameObject> freezeFX, poisonFX, lightningFX;
  bool canBeFreeze = true;
  bool canBePoison = true;
  float resistPoisonPercent = 10;
  float damagePoisonPerSecond = 0;
  std::vector<platform::AudioClipRef> soundHit;
  float soundHitVol = 0.5f;
  std::vector<platform::AudioClipRef> soundDie;
  float soundDieVol = 0.5f;
  std::vector<platform::AudioClipRef> soundDieBlow;
  float soundDieBlowVol = 0.5f;
  std::vector<platform::AudioClipRef> soundAggressive;
  float soundAggressiveVolume = 0.5f;
  float soundAggressiveDelayMin = 2, soundAggressiveDelayMax = 8;
  float chanceToPlayAggressive = 0.5f;
  int currentHealth = 100;
  bool isStunning = false;
  platform::Handle<HealthBarEnemyNew> healthBar;
  float moveSpeed = 3;

  bool isPlaying() const { return isPlaying_; }

  void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint, platform::GameObject* instigator,
                  BODYPART bodyPart, WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) final;

  // The hit reaction of a hit that did not kill; TakeDamage passes all flags false.
  virtual void Hit(platform::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock);
  virtual void KnockBack(platform::Vector2 force, float stunningTime);
  virtual void Die();
  virtual void Freeze(float time, platform::GameObject* instigator);
  virtual void Lighting(float time, platform::GameObject* instigator);
  virtual void Poison(float damage, float time, platform::GameObject* instigator);
  virtual void Stun(float time);
  virtual void StunManuallyOn();
  virtual void StunManuallyOff();

  void AnimSetTrigger(std::string_view name);
  void AnimSetBool(std::string_view name, bool value);
  void AnimSetFloat(std::string_view name, float value);
  void SetEnemyState(ENEMYSTATE state) { enemyState = state; }
  void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }

  platform::Animator* animator() const { return anim_.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;   // activation
  void Start() override;      // creation: the first time the enemy is active
  void Update() override;
  // Kept for reuse (the enemy templates are): back to what a new enemy of the
  // kind is before its first Awake.
  bool Renew() override;
  void OnRevive() override;

  bool isPlaying_ = true;

 private:
  platform::Routine GrowlCo();
  platform::Routine UnFreezeCo(float time);
  platform::Routine LightingCo(float time);
  platform::Routine PoisonCo(float time);
  void UnFreeze();
  void EndPoison();
  void DropPoisonLook();
  void UpdateHealthBar();
  void ShowDamage(int amount);
  void SpawnFX(const platform::Template* fx, platform::Vector2 at, platform::Vector2 scatter);

  platform::Handle<platform::Animator> anim_;
  // The one freeze-or-lightning timer and the one poison that may run: a new
  // one replaces a stale one, so an old timer never cuts a new effect short.
  platform::RoutineHandle stunTimer_, poisonTimer_;
  bool lightningStun_ = false;  // the running FREEZE is a lightning stun
};

}  // namespace game
