/*
 * Turns each hit on an enemy into lost health, a status effect, a hit reaction or death.
 * TakeDamage subtracts the points, updates the bar, then either calls Die or hands over to Freeze,
 * Lighting or Poison, whose coroutines time the effect and clear it afterwards. These share
 * enemyEffect, which holds one value at a time, so an effect that takes over must first remove the
 * look of the one it replaces. Poison ticks lower currentHealth themselves and can reach Die
 * without TakeDamage. Start must have run before animation calls have any effect, and Renew puts
 * the running state back for reuse.
 */
#include "enemies/Enemy.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "common/BattleStatus.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/GiveCoinWhenDie.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SpawnSystemHelper.h"
#include "enemies/WholePoints.h"
#include "platform/core/Random.h"

namespace game {

using platform::Random;
using platform::Vector2;

namespace {
void SetOn(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
bool BattleRunning() {
  return BattleStatus::IsPlaying();
}
}  // namespace

// Start sets both values again, so a health or walkSpeed changed between Awake and Start still
// counts.
void Enemy::Awake() {
  currentHealth = health;
  moveSpeed = walkSpeed;
}

void Enemy::OnEnable() { isPlaying_ = true; }

void Enemy::Start() {
  currentHealth = health;
  moveSpeed = walkSpeed;
  // With no such template the enemy simply has no bar; later users of healthBar test the handle
  // first.
  if (const platform::Template* bar = platform::Templates::Find(kHealthBarTemplate)) {
    if (platform::GameObject* go = SpawnSystemHelper::TakeSpare(bar, {healthBarOffset.x, healthBarOffset.y, 0})) {
      healthBar = go->GetComponent<HealthBarEnemyNew>();
      if (healthBar) {
        healthBar->source = bar;
        healthBar->Init(transform(), {healthBarOffset.x, healthBarOffset.y, 0});
      }
    }
  }
  anim_ = GetComponent<platform::Animator>();
  enemyState = ENEMYSTATE::WALK;
  StartCoroutine(GrowlCo());
  SetOn(freezeFX, false);
  SetOn(poisonFX, false);
  SetOn(lightningFX, false);
}

// Resets what a life in battle changes, not the kind's own settings such as health or walkSpeed. A
// new field that changes during battle needs its reset here, or the next enemy inherits it. Old
// bar, animator and timer handles are dropped because Start and the effects fetch new ones.
bool Enemy::Renew() {
  enemyState = ENEMYSTATE::IDLE;
  enemyEffect = ENEMYEFFECT::NONE;
  damagePoisonPerSecond = 0;
  currentHealth = health;
  isStunning = false;
  healthBar = {};
  moveSpeed = walkSpeed;
  isPlaying_ = true;
  anim_ = {};
  stunTimer_ = poisonTimer_ = {};
  lightningStun_ = false;
  return true;
}

void Enemy::OnRevive() {
  // The builder's own parts of the enemy. spawnDisableFX is a point of the
  // scene, outside the enemy: its handle stays as it is.
  freezeFX.Relink();
  poisonFX.Relink();
  lightningFX.Relink();
}

void Enemy::Update() {
  // The bar is not our child, so it mirrors with us by hand.
  if (HealthBarEnemyNew* bar = healthBar.get()) {
    platform::Transform* t = bar->transform();
    platform::Vector3 s = t->localScale();
    // Taking the size without its sign keeps the result steady from frame to frame: a bar at -1 on
    // an enemy facing the positive way becomes 1 and stays 1.
    const float x = std::fabs(s.x);
    t->SetLocalScale({transform()->localScale().x > 0 ? x : -x, s.y, 0});
  }
}

// Draws a new delay and a new chance each round. With the default 2 to 8 seconds and a chance of
// 0.5, that is a growl about every 10 seconds, until Die stops the coroutines.
platform::Routine Enemy::GrowlCo() {
  while (true) {
    co_await platform::WaitForSeconds(Random::Range(soundAggressiveDelayMin, soundAggressiveDelayMax));
    if (Random::Value() < chanceToPlayAggressive) SoundManager::PlaySfx(soundAggressive, soundAggressiveVolume, SoundGroup::Growls);
  }
}

void Enemy::TakeDamage(float damage, Vector2 force, Vector2 hitPoint, platform::GameObject* instigator, BODYPART,
                       WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) {
  if (enemyState == ENEMYSTATE::DEATH || !BattleRunning()) return;
  const int taken = TruncToInt(damage);
  currentHealth -= taken;
  ShowDamage(taken);
  SpawnFX(hitFX, hitPoint, randomHitPoint);
  SpawnFX(bloodPuddleFX, transform()->position(), randomBloodPuddlePoint);
  UpdateHealthBar();
  if (currentHealth <= 0) {
    // Must be set before Die, which reads it to choose between the plain death and the explosion.
    if (dieBehavior == DIEBEHAVIOR::BLOWUP) enemyEffect = ENEMYEFFECT::EXPLOSION;
    Die();
    return;
  }
  if (weaponEffect) {
    // Lightning goes on to the hit reaction below, while freeze and poison return without one,
    // even when the enemy is immune to them.
    switch (ResolveEffect(weaponEffect, forceEffect)) {
      case WEAPON_EFFECT::LIGHTING:
        Lighting(kLightningStun, instigator);
        break;
      case WEAPON_EFFECT::FREEZE:
        Freeze(weaponEffect->freezeTime, instigator);
        return;  // no hit reaction
      case WEAPON_EFFECT::POISON:
        Poison(weaponEffect->poisonDamagePerSec, weaponEffect->poisonTime, instigator);
        return;
      case WEAPON_EFFECT::NORMAL:
        break;
    }
  }
  Hit(force, false, false, false);
}

void Enemy::ShowDamage(int amount) {
  NumberText shown(amount);
  FloatingTextManager::Show(shown.text, healthBarOffset, platform::Color::Red(), transform()->position(), -1);
}

// The scatter is a half-width: 0.2 puts the effect up to 0.2 units to either side of the point on
// that axis.
void Enemy::SpawnFX(const platform::Template* fx, Vector2 at, Vector2 scatter) {
  if (!fx) return;
  const float u = Random::Range(-scatter.x, scatter.x);
  const float v = Random::Range(-scatter.y, scatter.y);
  // Placed before it switches on, so effects that sort by height see where they are.
  SpawnSystemHelper::GetNextObject(fx, Vector2{at.x + u, at.y + v}, true);
}

void Enemy::UpdateHealthBar() {
  if (HealthBarEnemyNew* bar = healthBar.get()) {
    // The casts avoid integer division, which would turn 30 of 100 into 0 instead of 0.3. Overkill
    // gives a negative share.
    const float value = health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.0f;
    bar->UpdateValue(value);
    if (!(value > 0)) healthBar = {};  // off for good: the pool may hand it to the next enemy
  }
}

void Enemy::Hit(Vector2, bool, bool, bool) { SoundManager::PlaySfx(soundHit, soundHitVol, SoundGroup::EnemyVoices); }

// These reactions do nothing in the base; a kind that needs them overrides them.
void Enemy::KnockBack(Vector2, float) {}
void Enemy::Stun(float) {}
void Enemy::StunManuallyOn() {}
void Enemy::StunManuallyOff() {}

void Enemy::Freeze(float time, platform::GameObject*) {
  // A lightning stun also counts as FREEZE, so a freeze neither replaces nor lengthens it.
  if (enemyEffect == ENEMYEFFECT::FREEZE || !canBeFreeze) return;
  if (enemyEffect == ENEMYEFFECT::POISON) DropPoisonLook();
  enemyEffect = ENEMYEFFECT::FREEZE;
  lightningStun_ = false;
  SetOn(freezeFX, true);
  if (stunTimer_) StopCoroutine(stunTimer_);
  stunTimer_ = StartCoroutine(UnFreezeCo(time));
}

platform::Routine Enemy::UnFreezeCo(float time) {
  AnimSetBool("isFreezing", true);
  if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
  co_await platform::WaitForSeconds(time);
  UnFreeze();
}

void Enemy::UnFreeze() {
  if (enemyEffect != ENEMYEFFECT::FREEZE) return;
  SetOn(freezeFX, false);
  enemyEffect = ENEMYEFFECT::NONE;
  AnimSetBool("isFreezing", false);
}

// Unlike Freeze, this does not ask canBeFreeze: an enemy immune to freezing is still stunned by
// lightning.
void Enemy::Lighting(float time, platform::GameObject*) {
  if (enemyEffect == ENEMYEFFECT::FREEZE) return;
  if (enemyEffect == ENEMYEFFECT::POISON) DropPoisonLook();
  enemyEffect = ENEMYEFFECT::FREEZE;
  // Read only while the effect is FREEZE, and set by both ways into it, so it need not be cleared
  // when the stun ends.
  lightningStun_ = true;
  if (stunTimer_) StopCoroutine(stunTimer_);
  stunTimer_ = StartCoroutine(LightingCo(time));
}

platform::Routine Enemy::LightingCo(float time) {
  AnimSetBool("isLighting", true);
  SetOn(lightningFX, true);
  if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
  co_await platform::WaitForSeconds(time);
  if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
  SetOn(lightningFX, false);
  enemyEffect = ENEMYEFFECT::NONE;
  AnimSetBool("isLighting", false);
}

void Enemy::Poison(float damage, float time, platform::GameObject*) {
  if (enemyEffect == ENEMYEFFECT::POISON) return;  // neither refreshed nor stacked
  if (enemyEffect == ENEMYEFFECT::FREEZE) {
    // The poison ends the stun at once, whichever it was: its timer and its look go.
    if (stunTimer_) StopCoroutine(stunTimer_);
    stunTimer_ = {};
    // UnFreeze below removes only the freeze look, so the lightning look has to be taken off here.
    if (lightningStun_) {
      SetOn(lightningFX, false);
      AnimSetBool("isLighting", false);
    }
    UnFreeze();
  }
  // Tested after the stun has ended, so an enemy immune to poison is freed by the hit but not
  // poisoned.
  if (!canBePoison) return;
  damagePoisonPerSecond = damage;
  enemyEffect = ENEMYEFFECT::POISON;
  // A poison that a freeze replaced may still be ticking; the new one takes over.
  if (poisonTimer_) StopCoroutine(poisonTimer_);
  poisonTimer_ = StartCoroutine(PoisonCo(time));
}

platform::Routine Enemy::PoisonCo(float time) {
  AnimSetBool("isPoisoning", true);
  SetOn(poisonFX, true);
  if (enemyEffect != ENEMYEFFECT::POISON) co_return;
  // Ticks run whatever the battle state: a poisoned enemy keeps suffering after the end.
  for (int ticksLeft = TruncToInt(time); ticksLeft > 0; --ticksLeft) {
    co_await platform::WaitForSeconds(1);
    // With 10 damage a second and the default resistance of 10, the share is 80 to 90 percent, so
    // a tick is worth 8 to 9 points before the fraction is cut.
    const float r = Random::Range(90 - resistPoisonPercent, 100 - resistPoisonPercent);
    const int tick = TruncToInt(damagePoisonPerSecond * r * 0.01f);
    currentHealth -= tick;
    UpdateHealthBar();
    ShowDamage(tick);
    if (currentHealth <= 0) {
      // Die stops all coroutines, this one included, so the poison is cleared first and the
      // routine returns right after.
      EndPoison();
      Die();  // never a blow-up
      co_return;
    }
  }
  EndPoison();
}

void Enemy::DropPoisonLook() {
  // A freeze or a lightning stun takes over: the poison's remaining ticks still
  // land, but the enemy no longer looks poisoned.
  AnimSetBool("isPoisoning", false);
  SetOn(poisonFX, false);
}

void Enemy::EndPoison() {
  // If a freeze or stun has taken over since, the effect is no longer the poison's to clear, and
  // resetting it would end the stun early.
  if (enemyEffect != ENEMYEFFECT::POISON) return;
  AnimSetBool("isPoisoning", false);
  SetOn(poisonFX, false);
  enemyEffect = ENEMYEFFECT::NONE;
}

// Ends the running effects and growls before anything else, so no later poison tick can kill the
// enemy a second time. The coin is given before the two kinds of death part, so both pay out. The
// object is not switched off here.
void Enemy::Die() {
  isPlaying_ = false;
  enemyState = ENEMYSTATE::DEATH;
  StopAllCoroutines();
  stunTimer_ = {};
  poisonTimer_ = {};
  SetOn(poisonFX, false);
  SetOn(freezeFX, false);
  SetOn(lightningFX, false);
  if (auto* coin = GetComponent<GiveCoinWhenDie>()) coin->GiveCoin();
  if (enemyEffect != ENEMYEFFECT::EXPLOSION) {
    SoundManager::PlaySfx(soundDie, soundDieVol, SoundGroup::Deaths);
    return;
  }
  const Vector2 at = transform()->position();
  if (bloodPuddleFX) {
    // A fresh draw at every test: 2 decals with 1/3, 3 with 4/9, 4 with 2/9.
    for (int i = 0; i < Random::Range(2, 5); ++i) SpawnFX(bloodPuddleFX, at, randomBloodPuddlePoint * 2);
  }
  if (!explosionFX.empty()) {
    // The limit is drawn again at each test, as above: one or two explosions, each with a chance
    // of 1/2.
    for (int i = 0; i < Random::Range(1, 3); ++i) {
      const platform::Template* fx = explosionFX[static_cast<size_t>(Random::Range(0, static_cast<int>(explosionFX.size())))];
      // Taken switched off, so that it is already in place when it is activated.
      if (platform::GameObject* go = SpawnSystemHelper::GetNextObject(fx, false)) {
        go->transform()->SetPosition({at.x, at.y, 0});
        go->SetActive(true);
      }
    }
  }
  SoundManager::PlaySfx(soundDieBlow, soundDieBlowVol, SoundGroup::Explosions);
}

// The animator is looked up in Start; before that, or on an enemy without one, these three calls
// do nothing.
void Enemy::AnimSetTrigger(std::string_view name) {
  if (platform::Animator* a = anim_.get()) a->SetTrigger(name);
}
void Enemy::AnimSetBool(std::string_view name, bool value) {
  if (platform::Animator* a = anim_.get()) a->SetBool(name, value);
}
void Enemy::AnimSetFloat(std::string_view name, float value) {
  if (platform::Animator* a = anim_.get()) a->SetFloat(name, value);
}

}  // namespace game
