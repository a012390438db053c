/*
 * Decides from the topmost interface element under the pointer alone; elements lying below it are
 * not looked at.
 */
#include "arsenal/FieldPointer.h"

#include "arsenal/CrossbowShootPointBtn.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace game {

bool PointerOnField() {
  const platform::EventSystem* events = platform::EventSystem::current();
  // With no event system, every press counts as one on the field.
  if (!events) return true;
  const platform::Vector3 p = platform::Input::mousePosition();
  platform::GameObject* top = events->RaycastTop({p.x, p.y});
  return !top || top->GetComponent<CrossbowShootPointBtn>() != nullptr;
}

}  // namespace game
