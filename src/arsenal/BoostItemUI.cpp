/*
 * Runs the three boosts through one path: a Kind record points at the count, label, button,
 * duration and counter of each, and Activate, ShowRemain and TimerCo work on whichever record they
 * get. Activate spends an item and sets currentEffect, which the crossbow reads at each shot, and
 * TimerCo sets it back to NORMAL at the end. Update follows that value to lock buttons and choose
 * the icon, while the panel closes on a routine of its own.
 */
#include "arsenal/BoostItemUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "host/AdShow.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"

namespace game {

// The same GlobalValue name stands twice because it is overloaded: the field's type picks the
// getter for count and the setter for setCount. The entries must keep the order of Kind's fields.
const BoostItemUI::Kind BoostItemUI::kLightning{WEAPON_EFFECT::LIGHTING,     &GlobalValue::ItemLightning,
                                                &GlobalValue::ItemLightning, &BoostItemUI::LA_remainTxt,
                                                &BoostItemUI::LA_Button,     &BoostItemUI::LA_Time,
                                                &BoostItemUI::LA_TimeCounter};
const BoostItemUI::Kind BoostItemUI::kPoison{WEAPON_EFFECT::POISON,      &GlobalValue::ItemPoison,
                                             &GlobalValue::ItemPoison,   &BoostItemUI::PA_remainTxt,
                                             &BoostItemUI::PA_Button,    &BoostItemUI::PA_Time,
                                             &BoostItemUI::PA_TimeCounter};
const BoostItemUI::Kind BoostItemUI::kFreeze{WEAPON_EFFECT::FREEZE,      &GlobalValue::ItemFreeze,
                                             &GlobalValue::ItemFreeze,   &BoostItemUI::FA_remainTxt,
                                             &BoostItemUI::FA_Button,    &BoostItemUI::FA_Time,
                                             &BoostItemUI::FA_TimeCounter};

namespace {
constexpr const char* kShow = "show";
constexpr const char* kOn = "on";
}  // namespace

void BoostItemUI::Awake() { instance_ = this; }

void BoostItemUI::Start() {
  for (const Kind* kind : {&kLightning, &kPoison, &kFreeze}) {
    ShowRemain(*kind);
    if (auto& button = this->*kind->button) button->SetInteractable(kind->count() > 0);
  }
}

void BoostItemUI::Update() {
  // Only the running kind and empty kinds are locked, so another stocked boost can replace the
  // running one.
  for (const Kind* kind : {&kLightning, &kPoison, &kFreeze})
    if (auto& button = this->*kind->button) button->SetInteractable(currentEffect != kind->effect && kind->count() > 0);
  if (activeIcons) activeIcons->SetActive(currentEffect != WEAPON_EFFECT::NORMAL);
  if (platform::Image* icon = activeIcon.get()) {
    // NORMAL also lands on the freeze picture here; the test below keeps it from being applied.
    const std::string& kind = currentEffect == WEAPON_EFFECT::LIGHTING ? lightningIcon
                              : currentEffect == WEAPON_EFFECT::POISON ? poisonIcon
                                                                       : freezeIcon;
    if (currentEffect != WEAPON_EFFECT::NORMAL && !kind.empty() && icon->sprite != kind) icon->sprite = kind;
  }
}

void BoostItemUI::ShowRemain(const Kind& kind) {
  if (auto& label = this->*kind.remainTxt) label->text = 'x' + std::to_string(kind.count());
}

void BoostItemUI::ActiveLightningArrow() { Activate(kLightning); }
void BoostItemUI::ActivePoisonArrow() { Activate(kPoison); }
void BoostItemUI::ActiveFrezzeArrow() { Activate(kFreeze); }

void BoostItemUI::Activate(const Kind& kind) {
  if (currentEffect == kind.effect) return;
  // The button of an empty kind is locked; a direct call is refused the same
  // way, so a count never goes below 0.
  if (kind.count() <= 0) return;
  // Must precede the new timer: an old one left running would reach zero and set currentEffect to
  // NORMAL in the middle of the new boost.
  StopAllCoroutines();  // the running boost (its item stays spent) and the auto-close
  BoostItemHideCoDo = {};
  SoundManager* sounds = SoundManager::Instance();
  if (sounds) SoundManager::PlaySfx(sounds->BTsoundUseBoost);
  kind.setCount(kind.count() - 1);
  ShowRemain(kind);
  currentEffect = kind.effect;
  // The stop above also ended the auto-close, so an open panel needs a new one to close by itself.
  RunTimerAutoHideBoostPanel();
  if (kind.effect == WEAPON_EFFECT::LIGHTING)
    StartCoroutine(LightningArrowTimerCo());
  else if (kind.effect == WEAPON_EFFECT::POISON)
    StartCoroutine(PoisonArrowTimerCo());
  else
    StartCoroutine(FrezzeArrowTimerCo());
}

platform::Routine BoostItemUI::TimerCo(const Kind& kind) {
  float& counter = this->*kind.counter;
  counter = static_cast<float>(this->*kind.duration);
  for (;;) {
    // Checked before any time is taken off, so a duration of 0 ends at once.
    if (!(counter > 0)) {
      currentEffect = WEAPON_EFFECT::NORMAL;
      co_return;
    }
    // The counter can pass zero before the next check: 0.01 less a 0.02 frame gives -0.01, which
    // rounds up to 0 and is lifted to 1.
    counter -= platform::Time::deltaTime();
    // Whole seconds left, rounded up: a running boost never reads 0.
    const int seconds = std::max(1, static_cast<int>(std::ceil(counter)));
    if (timeRemainTxt && seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      timeRemainTxt->text = std::to_string(seconds);
    }
    co_await platform::NextFrame();
  }
}

void BoostItemUI::BoostItem() {
  AdShow::AdInGame();
  if (boostItemAnim && boostItemAnim->GetBool(kShow)) {
    HideBoostPanel();
    return;
  }
  if (SoundManager* sounds = SoundManager::Instance()) SoundManager::PlaySfx(sounds->BTsoundOpen);
  if (boostItemAnim) boostItemAnim->SetBool(kShow, true);
  if (boostButtonAnim) boostButtonAnim->SetBool(kOn, true);
  RunTimerAutoHideBoostPanel();
}

void BoostItemUI::HideBoostPanel() {
  if (SoundManager* sounds = SoundManager::Instance()) SoundManager::PlaySfx(sounds->BTsoundHide);
  if (boostItemAnim) boostItemAnim->SetBool(kShow, false);
  if (boostButtonAnim) boostButtonAnim->SetBool(kOn, false);
}

void BoostItemUI::RunTimerAutoHideBoostPanel() {
  // A close still pending from an earlier opening would shut the panel early: with a delay of 3,
  // opened at 0, closed by hand and reopened at 2, it closes at 5 instead of 3.
  if (BoostItemHideCoDo) StopCoroutine(BoostItemHideCoDo);
  BoostItemHideCoDo = StartCoroutine(BoostItemHideCo(boostItemautoHide));
}

platform::Routine BoostItemUI::BoostItemHideCo(float delay) {
  co_await platform::WaitForSeconds(delay);
  HideBoostPanel();
}

}  // namespace game
