#pragma once
// The engine reaching up into the game: the include check must refuse this.
#include "battle/GameManager.h"
