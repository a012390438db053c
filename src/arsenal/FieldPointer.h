#pragma once
// Whether the primary pointer is on the battlefield itself rather than on the
// interface: a press there may pan the camera or touch a soldier slot. The
// field's own touch area (the one that aims the crossbow) counts as the field;
// any other interface element on top of the point (a HUD button, the boost
// panel, the pause screen, a popup) keeps the press for itself.
#include "platform/core/Math.h"

namespace game {

bool PointerOnField();
// The same for any screen point (y up): another finger's press.
bool PointOnField(platform::Vector2 screenPoint);

}  // namespace game
