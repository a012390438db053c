#include "arsenal/FixedCamera.h"

#include <algorithm>

#include "common/GameSettings.h"
#include "platform/render/Camera.h"

namespace game {

void FixedCamera::Start() {
  // Started outside the normal scene chain: the camera keeps its scene size.
  const GameSettings* mode = GameSettings::Current();
  if (!mode) return;
  platform::Camera* cam = platform::Camera::main();
  if (!cam || mode->resolution.y == 0) return;
  fixedWidth = orthographicSize * (mode->resolution.x / mode->resolution.y);
  cam->orthographicSize = std::max(fixedWidth / cam->aspect(), leastOrthographicSize);
}

}  // namespace game
