#pragma once

namespace game {

// The battle's state; every battle action checks it.
enum class GameState { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4 };

}  // namespace game
