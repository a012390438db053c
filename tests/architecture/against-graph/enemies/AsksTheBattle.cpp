// Enemies sit below the battle; including it would close a circle.
#include "battle/GameManager.h"
#include "common/GameState.h"
