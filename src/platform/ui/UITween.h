#pragma once
// Tweens of interface properties, on top of the engine's tweens: fades of
// opacity groups (the panels' entrances and exits) and of a graphic's colour
// alpha. Like every tween they start from the value the property has when they
// start, accept SetEase, SetUpdate(true) for real time and the rest, and end
// silently once their target is destroyed.
#include "platform/anim/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;

Tween Fade(CanvasGroup* group, float toAlpha, float seconds);
Tween Fade(Graphic* graphic, float toAlpha, float seconds);

}  // namespace platform
