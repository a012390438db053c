#pragma once
// The battle HUD: a fortress health bar with its numbers, a wave progress bar,
// the coin count and the level label. The bars glide towards their targets;
// the coin count follows the Wallet's change signal while the HUD is enabled.
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace game {

class UI_UI : public platform::Component {
 public:
  float lerpSpeed = 2;
  platform::Handle<platform::Slider> healthSlider;
  platform::Handle<platform::Text> health;  // "current/max"
  float healthValue = 1;                    // target of the health bar, 0 to 1
  platform::Handle<platform::Slider> enemyWavePercentSlider;
  float enemyWaveValue = 0;                 // target of the wave bar, 0 to 1
  platform::Handle<platform::Text> coinTxt;
  platform::Handle<platform::Text> levelName;  // optional

  void UpdateHealthbar(float currentHealth, float maxHealth);
  void UpdateEnemyWavePercent(float currentSpawn, float maxValue);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ShowCoins(int coins);

  int shownCoins_ = -1;
  bool coinsShown_ = false;
  Wallet::Subscription coinsChanged_;
};

}  // namespace game
