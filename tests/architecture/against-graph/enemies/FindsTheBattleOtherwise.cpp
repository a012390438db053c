// The same reach upwards, in the forms a path can take to hide it: angle
// brackets, a step back out of the own folder, and a detour through the engine.
#include <battle/MenuManager.h>
#include "../battle/GameManager.h"
#include "platform/../battle/GameMode.h"
