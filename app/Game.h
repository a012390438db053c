#pragma once
#include "Options.h"

namespace app {

// Builds the engine and its services for the options given, plays, and returns
// the process exit code.
int RunGame(const Options& options);

}  // namespace app
