#pragma once
// The game's one reset of what it keeps for the whole process: the run-time
// values (GlobalValue), the level manager, the language chosen, the reward
// sound hook, the battle data read at start-up. Each registers its reset once,
// from the .cpp that holds it, in the Game scope of platform/core/Resets.h (so
// folders below this one register the same way); this runs them all.
//
// Tests run it between cases beside the engine's own reset (Engine::ResetState,
// which runs when an engine goes). Singletons kept in a platform::Handle need
// no reset: they read as none once their object is gone.
//
// Header-only, so a test of any game folder can call it whatever it links.
#include "platform/core/Resets.h"

namespace game {

inline void ResetGameStatics() { platform::RunResets(platform::ResetScope::Game); }

}  // namespace game
