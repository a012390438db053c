/*
 * Sorts presses by the topmost interface element the event system finds under a screen point.
 */
#include "arsenal/FieldPointer.h"

#include "arsenal/CrossbowShootPointBtn.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace game {

bool PointerOnField() {
  const platform::Vector3 p = platform::Input::mousePosition();
  return PointOnField({p.x, p.y});
}

bool PointOnField(platform::Vector2 screenPoint) {
  const platform::EventSystem* events = platform::EventSystem::current();
  // With no event system there is no interface to claim the press, so it counts as field.
  if (!events) return true;
  platform::GameObject* top = events->RaycastTop(screenPoint);
  return !top || top->GetComponent<CrossbowShootPointBtn>() != nullptr;
}

}  // namespace game
