// The engine knows nothing of the game, not even what the game's folders share.
#include "common/GameState.h"
#include <common/SceneNames.h>
