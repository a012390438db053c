/*
 * Starts the game by returning the number of enemies.
 */
#include "battle/GameManager.h"

#include "enemies/Enemy.h"

namespace game {
int StartGame() { return EnemyCount(); }
}
