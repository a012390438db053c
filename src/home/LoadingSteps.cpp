/*
 * Lets a finite step above zero through unchanged.
 */
#include "home/LoadingSteps.h"

#include <cmath>

#include "platform/core/Log.h"

namespace game::LoadingSteps {

float Checked(float speed, std::string_view owner) {
  // NaN and infinity fail isfinite, so they get the default as well.
  if (std::isfinite(speed) && speed > 0) return speed;
  platform::Log::Errorf("{}: a loading step of {} would never fill the bar; filling by {} instead", owner, speed,
                        kDefault);
  return kDefault;
}

}  // namespace game::LoadingSteps
