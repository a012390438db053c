#pragma once
// The battle's fuel: grenades and flame bottles cost fuel, which refills over
// time, and each throw also locks its button for a while. Every battle starts
// with a full tank and both buttons locked for their recharge time.
#include <limits>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class FuelBarController : public platform::Component {
 public:
  static FuelBarController* Instance() { return instance_.get(); }

  platform::Handle<platform::Slider> fuelBarSlider;  // 0..1
  platform::Handle<platform::Text> fuelBarTxt;       // whole fuel followed by a space
  float fuelRechargeSpeed = 5;  // fuel per second
  float fuelMax = 100;
  float currentFuel = 100;  // a full tank when the bar is created
  float lerpSpeed = 2;      // how fast the gauge follows the fuel

  int grenadeCost = 25;
  float grenadeRechargeTime = 10;
  platform::Handle<platform::Button> grenadeBtn;
  platform::Handle<platform::Image> grenadeFillImage;
  float grenadeRechargeTimeCounter = 10;

  int flameBottleCost = 25;
  float flameBottleRechargeTime = 10;
  platform::Handle<platform::Button> flameBottleBtn;
  platform::Handle<platform::Image> flameBottleFillImage;
  float flameBottleRechargeTimeCounter = 10;

  void UseGrenade();
  void UseFlameBottle();
  // Whether each throw is allowed now (its button's interactable state).
  bool canUseGrenade() const { return canUseGrenade_; }
  bool canUseFlameBottle() const { return canUseFlameBottle_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void CountDown(float& counter, float rechargeTime, const platform::Handle<platform::Image>& fill);

  bool canUseGrenade_ = false;
  bool canUseFlameBottle_ = false;
  int shownFuel_ = std::numeric_limits<int>::min();  // the number on the label, so the text changes only with it

  static inline platform::Handle<FuelBarController> instance_;
};

}  // namespace game
