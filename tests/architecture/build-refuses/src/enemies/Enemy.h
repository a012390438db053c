/*
 * Declares the enemy count that StartGame returns to its caller.
 */
#pragma once

namespace game {
int EnemyCount();
}
