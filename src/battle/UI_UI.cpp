#include "battle/UI_UI.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {
// A target of 0 to 1; a maximum of 0 gives no number, and that shows as empty.
float Ratio(float part, float whole) {
  const float r = part / whole;
  return std::isnan(r) ? 0.0f : platform::Mathf::Clamp01(r);
}

// Whole hit points as the fortress counts them: the fraction cut off towards zero.
long long Whole(float v) {
  if (std::isnan(v)) return 0;
  const double limit = static_cast<double>(std::numeric_limits<long long>::max());
  const double t = std::trunc(static_cast<double>(v));
  if (t >= limit) return std::numeric_limits<long long>::max();
  if (t <= -limit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(t);
}
}  // namespace

void UI_UI::OnEnable() {
  // The subscription ends with this component, so the listener's `this` stays good.
  coinsChanged_ = Wallet::Subscribe([this](Currency currency, int32_t balance) {
    if (currency == Currency::Coins) ShowCoins(balance);
  });
  ShowCoins(Wallet::Coins());  // whatever changed while the HUD was off
}

void UI_UI::OnDisable() { coinsChanged_.Reset(); }

void UI_UI::ShowCoins(int coins) {
  if (!coinTxt || (coinsShown_ && coins == shownCoins_)) return;
  coinTxt->text = std::to_string(coins);
  shownCoins_ = coins;
  coinsShown_ = true;
}

void UI_UI::Start() {
  healthValue = 1;
  enemyWaveValue = 0;
  if (healthSlider) healthSlider->SetValue(healthValue);
  if (enemyWavePercentSlider) enemyWavePercentSlider->SetValue(enemyWaveValue);
  if (levelName) levelName->text = "Level " + std::to_string(GlobalValue::levelPlaying);
  ShowCoins(Wallet::Coins());  // the label may have been wired after OnEnable
}

void UI_UI::Update() {
  const float t = lerpSpeed * platform::Time::deltaTime();
  if (healthSlider) healthSlider->SetValue(platform::Mathf::Lerp(healthSlider->value(), healthValue, t));
  if (enemyWavePercentSlider)
    enemyWavePercentSlider->SetValue(platform::Mathf::Lerp(enemyWavePercentSlider->value(), enemyWaveValue, t));
}

void UI_UI::UpdateHealthbar(float currentHealth, float maxHealth) {
  healthValue = Ratio(currentHealth, maxHealth);
  if (health) health->text = std::to_string(Whole(currentHealth)) + "/" + std::to_string(Whole(maxHealth));
}

void UI_UI::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
  enemyWaveValue = Ratio(currentSpawn, maxValue);
}

}  // namespace game
