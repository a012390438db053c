#include "arsenal/CameraController.h"

#include "arsenal/FieldPointer.h"
#include "common/BattleStatus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace game {

using platform::Input;
using platform::Vector3;

float CameraController::CameraHalfWidth() {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return 0;
  return cam->orthographicSize * static_cast<float>(platform::Screen::width()) /
         static_cast<float>(platform::Screen::height());
}

float CameraController::ClampX(float x) const {
  const float half = CameraHalfWidth();
  const float lower = limitLeft + half;
  const float upper = limitRight - half;
  if (x < lower) x = lower;
  else if (x > upper) x = upper;
  if (keepLeft > keepRight) return x;
  // The view [x - half, x + half] holds [keepLeft, keepRight]; a view too
  // narrow for all of it stays centred on it.
  const float lowest = keepRight - half;
  const float highest = keepLeft + half;
  if (lowest > highest) return (keepLeft + keepRight) / 2;
  if (x < lowest) return lowest;
  if (x > highest) return highest;
  return x;
}

void CameraController::Start() { StartCoroutine(StartCo()); }

platform::Routine CameraController::StartCo() {
  co_await platform::NextFrame();  // the camera has its size by then
  platform::Camera* cam = platform::Camera::main();
  if (!cam) co_return;
  const Vector3 at = cam->transform()->position();
  beginCamreaPosX = at.x;
  target = at;
  target.x = ClampX(at.x);
  allowWorking = true;
}

void CameraController::Update() {
  if (!allowWorking) return;
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return;
  platform::Transform* view = cam->transform();
  // The same share per frame whatever the frame rate.
  const float share = platform::Mathf::Clamp01(moveSpeed * platform::Time::fixedDeltaTime());
  const Vector3 at = view->position();
  view->SetPosition(at + (target - at) * share);

  if (!BattleStatus::IsPlaying()) return;
  const Vector3 now = view->position();
  if (!isDragging) {
    if (Input::GetMouseButtonDown(0) && PointerOnField()) {
      isDragging = true;
      beginX = Input::mousePosition().x;
      beginCamreaPosX = now.x;
    }
    return;
  }
  // A release missed while the battle was not playing also ends the drag, so
  // the next press starts afresh instead of jumping from the old press point.
  if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
    isDragging = false;
    return;
  }
  target = {beginCamreaPosX + distanceScale * (beginX - Input::mousePosition().x) * 0.01f, now.y, now.z};
  target.x = ClampX(target.x);
}

}  // namespace game
