#pragma once
// The boost arrows: lightning, poison and freeze. Each use spends one stored
// item and forces its effect onto every new arrow until its timer runs out;
// one boost runs at a time, and starting another ends the running one (its
// item stays spent). The buttons sit in a slide-out panel that closes by
// itself a few seconds after it was opened or last used. Timers run on game
// time, so they stand still while the battle is paused.
#include <string>

#include "common/WeaponEffect.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class BoostItemUI : public platform::Component {
 public:
  static BoostItemUI* Instance() { return instance_.get(); }

  WEAPON_EFFECT currentEffect = WEAPON_EFFECT::NORMAL;  // forced on every new arrow

  platform::Handle<platform::Text> LA_remainTxt, PA_remainTxt, FA_remainTxt;  // "x" and the stored count
  platform::Handle<platform::Button> LA_Button, PA_Button, FA_Button;
  int LA_Time = 25;  // seconds of lightning
  int PA_Time = 30;  // poison
  int FA_Time = 30;  // freeze
  float LA_TimeCounter = 0, PA_TimeCounter = 0, FA_TimeCounter = 0;

  platform::Handle<platform::Animator> boostItemAnim;    // bool "show"
  platform::Handle<platform::Animator> boostButtonAnim;  // bool "on"
  float boostItemautoHide = 3;
  platform::Handle<platform::Text> timeRemainTxt;
  platform::Handle<platform::GameObject> activeIcons;  // shown while a boost runs
  // The picture in activeIcons that shows which boost runs, and the picture of each kind.
  platform::Handle<platform::Image> activeIcon;
  std::string lightningIcon, poisonIcon, freezeIcon;
  platform::RoutineHandle BoostItemHideCoDo;

  // The panel's toggle button.
  void BoostItem();
  void ActiveLightningArrow();
  void ActivePoisonArrow();
  void ActiveFrezzeArrow();
  void HideBoostPanel();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // One kind of boost: its effect, stored count, label, duration and counter.
  struct Kind {
    WEAPON_EFFECT effect;
    int (*count)();
    void (*setCount)(int);
    platform::Handle<platform::Text> BoostItemUI::*remainTxt;
    platform::Handle<platform::Button> BoostItemUI::*button;
    int BoostItemUI::*duration;
    float BoostItemUI::*counter;
  };
  static const Kind kLightning, kPoison, kFreeze;

  void Activate(const Kind& kind);
  void ShowRemain(const Kind& kind);
  void RunTimerAutoHideBoostPanel();
  platform::Routine BoostItemHideCo(float delay);
  platform::Routine TimerCo(const Kind& kind);
  platform::Routine LightningArrowTimerCo() { return TimerCo(kLightning); }
  platform::Routine PoisonArrowTimerCo() { return TimerCo(kPoison); }
  platform::Routine FrezzeArrowTimerCo() { return TimerCo(kFreeze); }

  int shownSeconds_ = -1;

  static inline platform::Handle<BoostItemUI> instance_;
};

}  // namespace game
