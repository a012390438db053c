#include "battle/UI_UI.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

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

void UI_UI::Start() {
  healthValue = 1;
  enemyWaveValue = 0;
  if (healthSlider) healthSlider->SetValue(healthValue);
  if (enemyWavePercentSlider) enemyWavePercentSlider->SetValue(enemyWaveValue);
  if (levelName) levelName->text = "Level " + std::to_string(GlobalValue::levelPlaying);
}

void UI_UI::Update() {
  const float t = lerpSpeed * platform::Time::deltaTime();
  if (healthSlider) healthSlider->SetValue(platform::Mathf::Lerp(healthSlider->value(), healthValue, t));
  if (enemyWavePercentSlider)
    enemyWavePercentSlider->SetValue(platform::Mathf::Lerp(enemyWavePercentSlider->value(), enemyWaveValue, t));
  // Whoever changed the balance, the label follows; the text changes only with it.
  const int coins = Keys::HoltCoins.Get();
  if (coinTxt && (!coinsShown_ || coins != shownCoins_)) {
    coinTxt->text = std::to_string(coins);
    shownCoins_ = coins;
    coinsShown_ = true;
  }
}

void UI_UI::UpdateHealthbar(float currentHealth, float maxHealth) {
  healthValue = Ratio(currentHealth, maxHealth);
  if (health) health->text = std::to_string(Whole(currentHealth)) + "/" + std::to_string(Whole(maxHealth));
}

void UI_UI::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
  enemyWaveValue = Ratio(currentSpawn, maxValue);
}

}  // namespace game
