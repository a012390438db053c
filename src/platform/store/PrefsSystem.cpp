/*
 * Commits pending preference writes at each frame's end and once more on destruction.
 */
#include "platform/store/PrefsSystem.h"

#include "platform/store/Prefs.h"

namespace platform {

PrefsSystem::~PrefsSystem() { EndFrame(); }

void PrefsSystem::EndFrame() { (store_ ? *store_ : Prefs::Store()).CommitPending(); }

}  // namespace platform
