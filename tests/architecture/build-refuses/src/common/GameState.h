/*
 * Lists the game's states; Menu comes first and so equals 0.
 */
#pragma once

namespace game {
enum class GameState { Menu, Playing };
}
