#include "arsenal/GetTouchListener.h"

#include "arsenal/FieldPointer.h"
#include "arsenal/IGetTouchEvent.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace game {

using platform::Physics2D;
using platform::Vector2;

void GetTouchListener::Update() {
  using platform::Input;
  if (Input::GetMouseButtonDown(0)) {
    const platform::Vector3 p = Input::mousePosition();
    TouchAt({p.x, p.y});
  }
  // The other fingers: the primary one was the pointer above.
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const platform::Touch t = Input::GetTouch(i);
    if (t.pressedThisFrame && t.fingerId != Input::primaryPointerId()) TouchAt(t.position);
  }
}

void GetTouchListener::TouchAt(Vector2 screenPoint) {
  // A press on the interface (a HUD button, the pause screen, a popup) is the
  // interface's alone: it never reaches a slot lying under it.
  if (!PointOnField(screenPoint)) return;
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return;
  const Vector2 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  const int n = Physics2D::CircleCastNonAlloc(world, kTouchRadius, Vector2::Zero(), hits_, 0, Physics2D::AllLayers);
  for (int i = 0; i < n; ++i) {
    // Looked up per hit: an earlier slot's reaction may have changed the scene.
    platform::GameObject* go = hits_[static_cast<size_t>(i)].gameObject;
    if (!go || !go->alive()) continue;
    if (auto* touchable = go->GetComponent<IGetTouchEvent>()) touchable->TouchEvent();
  }
}

}  // namespace game
