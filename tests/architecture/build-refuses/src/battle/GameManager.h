/*
 * Declares the call that main turns into its exit code.
 */
#pragma once

namespace game {
int StartGame();
}
