/*
 * Keeps the names that hold a pause and the running speed; each change ends in Apply, which writes
 * 0 to Time while a name is held and the running speed otherwise.
 */
#include "platform/core/TimeScale.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {

void TimeScale::Hold(std::string_view owner) {
  // Holds don't nest: two under one name end with a single Release.
  if (!Held(owner)) holders_.emplace_back(owner);
  Apply();
}

void TimeScale::Release(std::string_view owner) {
  std::erase_if(holders_, [owner](const std::string& h) { return h == owner; });
  Apply();
}

bool TimeScale::Held(std::string_view owner) {
  return std::find(holders_.begin(), holders_.end(), owner) != holders_.end();
}

void TimeScale::SetRunning(float scale) {
  running_ = scale < 0 ? 0 : scale;
  Apply();
}

void TimeScale::ResumeAll() {
  holders_.clear();
  running_ = 1;
  Apply();
}

void TimeScale::Reset() { ResumeAll(); }

void TimeScale::Apply() { Time::setTimeScale(Paused() ? 0 : running_); }

}  // namespace platform
