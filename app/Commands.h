#pragma once
// The game's commands, each one road from the command line to the exit code:
// it makes its own engine (or engines), plays, and closes the store. RunGame
// (Game.h) only chooses which.
#include "Options.h"

namespace app {

// The game in a window: the start-up scenes (privacy gate, start screen, home)
// when the content has a home or --startup asks, unless --level names a battle.
int RunPlay(const Options& o);
// The same game headless, stepped by fixed frames for --seconds (or until the
// --script ends, or a second past the --screenshot's moment).
int RunHeadless(const Options& o);
// Headless: one battle of --level played by the stand-in player; prints one JSON line.
int RunAutoplay(const Options& o);
// Headless: the stress battle for --frames fixed steps; prints the mean update time.
int RunStress(const Options& o);
// Every level over --seeds seeds by a new player, and campaigns through all
// levels with purchases between battles; prints the table of wins and stars.
int RunBalance(const Options& o);

}  // namespace app
