#pragma once
// The game's battle commands: opening a battle at start-up, the headless
// autoplayed battle with its JSON report, the balance table, and the stress
// battle timed frame by frame.
#include "Options.h"

namespace platform {
class Engine;
}

namespace app {

// Registers the battle content and loads the battle of --level (1 by
// default). False, with the message on stderr, when the data is bad or the
// level does not exist.
bool OpenBattle(const Options& options);

// Headless: one battle played by the stand-in player; prints one JSON line.
int RunAutoplay(platform::Engine& engine, const Options& options);
// Headless: every level over several seeds; prints the table of wins and stars.
int RunBalance(const Options& options);
// Headless: the stress battle for --frames fixed steps; prints the mean update time.
int RunStress(platform::Engine& engine, const Options& options);

}  // namespace app
