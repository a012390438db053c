#pragma once
// Where the start-up scenes go next. A scene that is not part of the build
// must not leave the player on a loading bar that never ends: the load says so
// in one log line and goes to the start scene (build index 1) instead, unless
// the start scene is the one running (it would only come back here) or is
// missing too, when it stays where it is.
#include <memory>
#include <string_view>

#include "platform/core/Scene.h"

namespace game::NextScene {

enum class Outcome {
  Named,     // the scene asked for loads
  FallBack,  // the start scene loads instead
  Stay,      // nothing loads
};

// Both switch at the end of the frame, as the scene manager does.
Outcome Load(std::string_view name);
Outcome LoadBuildIndex(int buildIndex);
// In the background; `op` is the load under way, none when staying.
Outcome LoadAsync(std::string_view name, std::shared_ptr<platform::AsyncOperation>& op);

}  // namespace game::NextScene
