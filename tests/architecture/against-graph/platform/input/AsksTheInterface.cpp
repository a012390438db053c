// Input sits below the user interface in the engine: the interface reads
// input, never the other way round.
#include "platform/ui/SceneDump.h"
#include "platform/render/Screen.h"
