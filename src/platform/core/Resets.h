#pragma once
// Process-wide state outside the engine's core (input, screen, registries of
// the modules above core, media caches) stays beside the code that keeps it;
// each keeps one reset for it and registers it here, once, from the .cpp that
// holds the state:
//
//   [[maybe_unused]] const bool kReset =
//       RegisterReset(ResetScope::Engine, "input", &Input::Reset);
//
// A module that is not linked keeps no state and registers nothing. The
// engine's reset (Engine::ResetState, also run when an engine goes) runs the
// Engine scope; the game's one reset runs the Game scope. Resets must not depend
// on each other's order: registration follows the order the linker placed the
// files in.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ResetScope { Engine, Game };

// Returns true, so it can initialise a namespace-scope constant. A name
// registered again in the same scope replaces its reset.
bool RegisterReset(ResetScope scope, std::string_view name, void (*reset)());
void RunResets(ResetScope scope);
// Names in registration order (tests check nothing was left out).
std::vector<std::string> RegisteredResets(ResetScope scope);

}  // namespace platform
