/*
 * Passes the result of game::StartGame on as the exit code.
 */
#include "battle/GameManager.h"

int main() { return game::StartGame(); }
