#pragma once
// Animator controllers of the fortress's shooters, made from the pictures the
// art provides: a soldier has one picture per aiming angle (30, 60, 90, 120
// and 160 degrees from the right) and a "shot" picture for each, chosen by the
// integer "angle" and the trigger "shoot"; the crossbow recoils on "shoot".
// A controller file under assets/animators/ with the same name wins.
#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace game::SoldierAnimator {

// For the pictures "<prefix>_<angle>" and "<prefix>_<angle>_shot".
std::shared_ptr<const platform::AnimatorController> For(std::string_view spritePrefix);
std::shared_ptr<const platform::AnimatorController> Crossbow();

}  // namespace game::SoldierAnimator
