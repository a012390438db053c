#pragma once
// The game's battle commands: opening a battle at start-up, the headless
// autoplayed battle with its JSON report, the balance table, and the stress
// battle timed frame by frame.
#include <cstdint>
#include <functional>
#include <memory>

#include "Options.h"

namespace platform {
class Engine;
}

namespace app {

// Registers the battle content and the application-wide objects, and checks
// --level. False, with the message on stderr, when the data is bad or the
// level does not exist.
bool PrepareBattle(const Options& options);
// PrepareBattle, then loads the battle of --level (1 by default).
bool OpenBattle(const Options& options);
// The game's start: the start-up scenes (privacy gate, start screen, then the
// home scene "Menu") when the content has a "Menu" or --startup asks, unless
// --level names a battle; otherwise OpenBattle.
bool OpenGame(const Options& options);

// Headless: one battle of --level played by the stand-in player; prints one
// JSON line. `afterFrame` runs after every frame (screenshots).
int RunAutoplay(platform::Engine& engine, const Options& options, const std::function<void()>& afterFrame);
// Every level over --seeds seeds by a new player, and campaigns through all
// levels with purchases between battles; prints the table of wins and stars.
// `makeEngine` builds a headless engine with the game's services.
int RunBalance(const Options& options, const std::function<std::unique_ptr<platform::Engine>(uint64_t)>& makeEngine);
// Headless: the stress battle for --frames fixed steps; prints the mean update time.
int RunStress(platform::Engine& engine, const Options& options);

}  // namespace app
