#include "battle/TheFortrest.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "battle/MenuManager.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/WholePoints.h"
#include "platform/core/DetMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {
constexpr platform::Color kDamageColor{1, 0.92f, 0.016f, 1};
}

void TheFortrest::Awake() {
  platform::Vector3 p = transform()->position();
  startingPos = {p.x, p.y};
}

void TheFortrest::Start() {
  extraHealth = maxHealth * GlobalValue::StrongWallExtra();
  maxHealth = extraHealth + maxHealth;
  currentHealth = maxHealth;
  if (MenuManager* menu = MenuManager::Instance()) menu->UpdateHealthbar(currentHealth, currentHealth);
}

void TheFortrest::TakeDamage(float damage, platform::Vector2, platform::Vector2 hitPoint, platform::GameObject*,
                             BODYPART, WeaponEffect*, WEAPON_EFFECT) {
  currentHealth -= damage;
  NumberText shown(TruncToInt(damage));
  platform::Vector3 p = transform()->position();
  // The number rises over the part of the wall that was struck (a hit without a
  // point shows over the wall's middle), so blows along the wall read apart.
  const float x = hitPoint == platform::Vector2::Zero() ? p.x : hitPoint.x;
  FloatingTextManager::Show(shown.text, {0, 2}, kDamageColor, {x, p.y}, -1);
  if (MenuManager* menu = MenuManager::Instance()) menu->UpdateHealthbar(currentHealth, maxHealth);
  SoundManager::WallHealth(maxHealth > 0 ? currentHealth / maxHealth : 0);
  if (currentHealth <= 0) {
    if (GameManager* gm = GameManager::Instance()) gm->GameOver();
    // Switching off ends a shake under way; the wall still comes to rest where it stood.
    if (IsRunning(ShakeCoDo)) transform()->SetPosition({startingPos.x, startingPos.y, 0});
    gameObject()->SetActive(false);
    return;
  }
  if (ShakeCoDo) StopCoroutine(ShakeCoDo);
  ShakeCoDo = gameObject()->activeInHierarchy() ? StartCoroutine(ShakeCo(shakeTime)) : platform::RoutineHandle{};
}

platform::Routine TheFortrest::ShakeCo(float time) {
  float counter = 0;
  while (counter < time) {
    const float wave = amount * platform::DetMath::Sin(platform::Time::time() * speed);
    transform()->SetPosition({startingPos.x + wave * (shakeX ? 1.0f : 0.0f),
                              startingPos.y + wave * (shakeY ? 1.0f : 0.0f), 0});
    co_await platform::NextFrame();
    counter += platform::Time::deltaTime();
  }
  transform()->SetPosition({startingPos.x, startingPos.y, 0});
}

}  // namespace game
